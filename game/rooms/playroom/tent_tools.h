#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class InOutObject;
class RenderingObject;
class TentFoldingArea;

/// The rope: carried onto the tent it ties the tent fast; let go elsewhere it arcs home with
/// the guide hand coming back, and can be caught again in flight.
class TentRope : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.4f;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<InOutObject> tamiHand;
    /// Watches the tent's layer.
    engine::Ref<CollisionObject> _collision;
    /// Home: the end of the vertical slide in.
    engine::Vec3 _posOrg{};

    /// The appear sound, then the 0.5 s slide in.
    engine::Tween MoveIn();
    /// The leave sound, then the 0.8 s slide out.
    engine::Tween MoveOut();
    /// The running flight home.
    engine::Tween Flight() const { return flight_; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void Tie();
    engine::Tween flight_;
};

/// The zoomed tent door over a dimmed backdrop; opened once per flap, mirrored for the right one.
class TentPopup : public engine::Component {
public:
    static constexpr float kSeconds = 0.5f;
    static constexpr float kBackdropAlpha = 0.35f;

    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::SkeletonAnimation> animTent;
    /// 0 the left flap, 1 the right flap.
    std::vector<engine::Ref<TentFoldingArea>> listFoldingArea;

    /// The door (mirrored for 1) at rest, flap `index`'s area shown, the popup growing in.
    engine::Tween Open(int index);
    /// The popup shrinks away, then hides.
    engine::Tween Close();

private:
    /// The backdrop's alpha to `alpha` over the popup's motion.
    engine::Tween FadeBackdrop(float alpha);
};

/// The touch area of one door flap: a sideways drag in the flap's direction folds the flap
/// shut; more than 3 units zips it, less unfolds it again on release. The area never moves.
class TentFoldingArea : public CommonControlObject {
public:
    /// World units of drag for the whole fold.
    static constexpr float kFoldDistance = 5;
    /// Past this share of the fold the flap zips.
    static constexpr float kZipRate = 0.6f;

    /// The door skeleton the fold plays on.
    engine::Ref<RenderingObject> rendering;
    engine::Vec3 _posOrg{};
    engine::Vec3 _posPress{};
    bool isDone = false;
    bool isLeft = true;

    /// The share of the fold a pointer at world x shows: max(dx, 0) / 5, dx toward the middle.
    float RateAt(float pointerX) const;
    /// After a flap has unfolded: input back and the hint armed.
    void RewindDone();
    /// The sequence from the zip to the next step.
    engine::Tween ZipSequence() const { return zip_; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    void Zip();
    engine::Tween zip_;
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class DogOutHammer;
class InOutObject;
class RenderingObject;

/// The roof close-up: a loose board with two nails over a dimmed scene. Each blow sinks a nail
/// and tilts the board; after the third the board slides on to the second nail.
class DogOutPopup : public engine::Component {
public:
    static constexpr float kBgAlpha = 0.35f;
    static constexpr float kNailSink = 0.3f;
    static constexpr float kTilt = 5;
    static constexpr float kBoardSlide = 5;

    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::Object> roof;
    std::vector<engine::Ref<engine::Object>> listNail;
    engine::Ref<DogOutHammer> _hammer;
    int _countHit = 0;

    /// Shown at scale 0, then grows to 1 in 0.5 s (OutBack) while the background dims.
    engine::Tween Open();
    /// Shrinks to (0, 0, 1) in 0.5 s (InBack) while the background clears, then hides.
    engine::Tween Close();
    /// One blow's effect on the nails, the board and the hammer's next place.
    void Hit();
    /// The hammer's next striking place in popup coordinates, by blows so far.
    engine::Vec3 GetHitPosition() const;
    /// The table behind GetHitPosition.
    static engine::Vec3 HitPosition(int countHit);

protected:
    void OnStart() override;

private:
    /// The dimming background to `alpha` in 0.5 s.
    engine::Tween FadeBg(float alpha);
    void SinkNail(size_t nail, float z);
    void SetNailCollider(size_t nail, bool on);
    engine::Tween MoveHammerOn();
    engine::Tween SlideBoard();
};

/// The hammer: dragged onto the first nail it flies there and strikes; later blows are taps,
/// except the fourth, which it strikes by itself after the board has moved.
class DogOutHammer : public CommonControlObject {
public:
    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<CollisionObject> collision;
    bool _isFirst = true;
    engine::Ref<engine::Object> head;
    engine::Vec3 _posOrg{};
    int nHit = 0;

    /// Input off with a release, "hit", then after 0.1 s the blow lands.
    void HitHammer();
    /// Contact callback: the first blow, when the hammer is dragged onto its target.
    void MoveToPosition();
    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// Whether a press strikes: after the first blow, except while the board moves.
    bool StrikesOnTap() const { return nHit != 0 && nHit != 3; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;
};

/// The dog's bowl: slides in and shows the food poured into it by skin.
class DogOutBowl : public engine::Component {
public:
    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> rendering;

    engine::Tween MoveIn();

protected:
    void OnStart() override;
};

/// The bar of foods beside the bowl.
class DogOutStickerBar : public engine::Component {
public:
    engine::Ref<InOutObject> _inOut;
    std::vector<engine::Ref<class DogOutSticker>> stickers;

    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// Every food's input on / off (no release).
    void Activate();
    void Inactivate();

protected:
    void OnStart() override;
};

/// A food on the bar: dropped on the bowl it pours in and ends the step; elsewhere it arcs home.
class DogOutSticker : public CommonControlObject {
public:
    static constexpr engine::Vec3 kPourOffset{1.25f, 2.1f, 0};

    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _localPosOrg{};
    engine::Ref<CollisionObject> _collision;
    /// The bowl skin that shows this food.
    std::string foodName;

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void Pour(DogOutBowl& bowl);
    void GoHome();
};

#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class CottonObject;

/// The basket of the Cotton step: each press hands the next cotton ball straight into the
/// child's finger; every second ball that lands in the hole fills the seat picture and empties
/// the pile; the eighth landing moves the scene to its Needle step.
class CottonBasket : public CommonControlObject {
public:
    static constexpr int kBallsToFill = 8;

    /// The balls in the order they are handed out (at least 8).
    std::vector<engine::Ref<CottonObject>> listCotton;
    engine::Ref<engine::SpriteRenderer> rendererSofa;
    /// Seat pictures by fill level, balls over the hole / 2 (5 for 8 balls).
    std::vector<engine::Sprite> listSpriteSofa;
    engine::Ref<engine::SpriteRenderer> rendererCotton;
    std::vector<engine::Sprite> listSpriteCotton;
    engine::Ref<engine::Object> _objectCotton;
    engine::Ref<CottonObject> _cotton;
    engine::Ref<engine::SpriteRenderer> _rendererCotton;
    /// Balls released over the hole.
    int cottonCount = 0;
    /// Balls that have finished landing.
    int _cottonIn = 0;
    engine::Tween _sequenceSofaScaling;

    /// A ball has landed: the pictures follow, and the eighth landing ends the step.
    void PutCotton();
    /// The seat's small squash; a running one completes first.
    void ScalingSofa();
    /// The basket and every ball stop taking touch (the step is skipped).
    void SwitchOff();

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
};

/// One cotton ball: dragged from the basket onto the hole (its target layer) it hops in and
/// lands; let go elsewhere it hops back to its place in the basket.
class CottonObject : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kLandedSize = 0.6f;
    static constexpr float kHopHeight = 2;
    static constexpr int kHeldOrder = 10;

    engine::Ref<CottonBasket> basket;
    engine::Vec3 _localPosOrg{};
    int _sortingOrderOrg = 0;
    /// Run when the ball has landed in the hole.
    std::function<void()> actionDone;
    engine::Tween seqReturn;

    /// The ball becomes the pressed object under the finger, caught even on its way back.
    void ForcePress();
    /// Whether it is hopping into the hole (its input is off until it has landed).
    bool IsLanding() const { return landing_; }

    void StartAdditional() override;
    void Released(Norvu::Module::Input::UserInput* input) override;

private:
    engine::SpriteRenderer* Renderer() const;
    bool landing_ = false;
};

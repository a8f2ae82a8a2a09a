#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

class PoolPumpHandle;
class PoolPopupHose;

/// What both pool popups share: a dim background that catches every touch behind them while
/// open, their opening and closing scale, and the completion callback of the opening.
class PoolPopup : public engine::Component {
public:
    static constexpr float kDim = 0.35f;
    static constexpr float kScaleSeconds = 0.5f;

    engine::Ref<engine::SpriteRenderer> bg;

    /// Between the start of the opening and the end of the closing.
    bool IsShowing() const { return showing_; }

protected:
    /// The open sound, shown at scale 0 with the background catching touches, then the pop.
    engine::Tween OpenBase(const char* sound, std::function<void()> action);
    /// Appends the shrink and the fade; then the background lets go, hidden, the callback.
    void AppendCloseBase(engine::Tween& seq);

private:
    std::function<void()> _actionClear;
    bool showing_ = false;
};

/// The swim-ring popup: four pushes of the pump's handle blow the ring up.
class PoolTubePopup : public PoolPopup {
public:
    static constexpr int kStrokes = 4;

    engine::Ref<engine::SpriteRenderer> tube;
    /// The ring's pictures by stroke count, 0 (flat) to 4 (full).
    std::vector<engine::Sprite> listSprite;
    engine::Ref<InOutObject> pump;
    engine::Ref<PoolPumpHandle> handle;

    /// The opening (already playing); `action` runs once the popup has closed.
    engine::Tween Open(std::function<void()> action);
    engine::Tween Close();
    /// The ring's picture for `count` strokes (clamped to the pictures there are).
    void SetTubeSprite(int count);
};

/// The pump's handle: pushed down to the floor it counts a stroke (once per press), goes back
/// up in 1 s, and after the fourth stroke closes the popup instead of waiting for another.
class PoolPumpHandle : public CommonControlObject {
public:
    static constexpr float kFloorY = 0.21f;
    static constexpr float kStrokeY = 0.215f;
    static constexpr float kReturnSeconds = 1;

    engine::Ref<PoolTubePopup> popup;
    engine::Ref<engine::SkeletonAnimation> animPump;
    float yBest = 0;
    int count = 0;

    /// A dip of 0.1 and back, twice, from where the handle is.
    engine::Tween Nontouch();

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    engine::Vec3 _posOrg{};
};

/// The octopus-fountain popup: the hose screwed onto the octopus makes it squirt.
class PoolFountainPopup : public PoolPopup {
public:
    engine::Ref<PoolPopupHose> hose;
    engine::Ref<engine::Object> trBgOctopus;

    engine::Tween Open(std::function<void()> action);
    engine::Tween Close();
    /// The octopus's squeeze when water goes in.
    void Punch();
};

/// The fountain popup's hose: dragged down, it screws leftwards by a fifth of the drag (never
/// back), clicking at each sixth of its travel; at the end it squirts twice and closes the popup.
class PoolPopupHose : public CommonControlObject {
public:
    static constexpr float kStartX = 0.32f;
    static constexpr float kEndX = -1.426f;
    static constexpr float kDoneX = -1.425f;
    static constexpr float kTravel = 1.746f;
    static constexpr float kDragPerUnit = 5;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<PoolFountainPopup> popup;
    float _fMaxRate = 0;

    /// Its place now becomes its origin, then the slide in.
    engine::Tween MoveIn();
    /// "not" once, then a wait as long as the animation that was on.
    engine::Tween NonTouch();
    /// The screw clicks between the rates `from` and `to`: one for each i / 6 (i = 1 .. 5)
    /// above `from` and at most `to`.
    static int ScrewClicks(float from, float to);
    bool Done() const { return done_; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void StartAdditional() override;

private:
    void Finish();

    engine::Vec3 _posOrg{};
    float _offsetY = 0;
    bool done_ = false;
};

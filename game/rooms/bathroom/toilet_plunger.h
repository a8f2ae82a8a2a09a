#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

/// The plunger: carried onto the drain it sticks (pulled into place and pressed down); then
/// pulling up plays "up" with the finger and lifts the ball in the drain, and a pull past twice
/// the length of "up" bursts the ball out. Let go early, the pull plays back; dropped off the
/// drain, it flies back to where it was picked up.
class ToiletPlunger : public CommonControlObject {
public:
    static constexpr int kDrainLayer = 23;
    static constexpr engine::Vec3 kAboveDrain{-0.03f, 4.27f, 0};
    static constexpr engine::Vec3 kOnDrain{-0.03f, 3.27f, 0};
    static constexpr float kSettleMove = 0.3f;
    static constexpr float kFlyBack = 0.3f;
    static constexpr float kLeaveY = 9;

    engine::Tween _seqTamiHand;
    engine::Ref<engine::Object> _tamiHand;
    engine::Vec3 _posOrg{};
    engine::Vec3 _mouseOrg{};
    engine::Ref<engine::SkeletonAnimation> _animation;
    engine::Ref<engine::Object> trBall;
    engine::Vec3 _ballPosOrg{};
    engine::Ref<InOutObject> _inOut;
    bool isStick = false;
    bool _isPullPlaying = false;

    engine::Tween Show();
    engine::Tween Hide();
    /// Plays the current animation back to its start at real speed with the ball, input off
    /// until it is there; with no animation it is already there.
    engine::Routine CRewind();
    /// Waits a frame, then the pull sound unless it plays.
    engine::Routine CPlayPullEffect();
    /// The length of "up" in seconds (0 without it).
    float UpLength() const;
    /// True from the stick until the settle has switched the input on again.
    bool IsSettling() const { return settling_; }
    bool HasBoomed() const { return boomed_; }

    void OnCollisionAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void StartAdditional() override;

private:
    void Boom();
    engine::Tween Settle(engine::Vec3 drain);

    bool settling_ = false;
    bool boomed_ = false;
};

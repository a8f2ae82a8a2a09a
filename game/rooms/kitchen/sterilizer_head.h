#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/common_object.h"

/// The sterilizer's door: it never moves under the finger; pulling down scrubs its "close"
/// animation, a pull of more than 2 units lets it swing shut, a shorter one swings it back
/// open before it can be pressed again. When its animation has reached its end it tells the
/// scene the door is closed.
class SterilizerHead : public CommonControlObject {
public:
    static constexpr const char* kClose = "close";
    /// World units of downward pull that close the door.
    static constexpr float kPullToClose = 2;
    /// The part of "close" shown per unit of pull.
    static constexpr float kClosePerUnit = 0.1f;
    static constexpr float kDoorSoundDelay = 0.5f;

    engine::Ref<engine::SkeletonAnimation> _anim;
    engine::Vec3 _posOrg{};
    float _clickY = 0;
    bool _isDone = false;
    bool _isClosed = false;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;
    /// The door is shut: the scene moves to Close, once.
    void CloseFinished();
    /// Whether the swing back open after a short pull is under way.
    bool IsRewinding() const;

protected:
    void OnFrame() override;

private:
    engine::Routine CRewind();

    engine::RoutineHandle rewind_;
};

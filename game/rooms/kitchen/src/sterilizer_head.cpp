/*
 * Lets a downward pull on the door drive its closing animation. Pressing stores the start height,
 * Dragged turns the pull into a time on the close animation, and a pull beyond kPullToClose lets
 * it run on by itself. OnFrame sees it end and moves the scene to Close; releasing earlier starts
 * CRewind, which plays it back and then activates the door again.
 */
#include "game/rooms/kitchen/sterilizer_head.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/input/input_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/sterilizer_scene.h"

using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

void SterilizerHead::StartAdditional() {
    CommonControlObject::StartAdditional();
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
}

void SterilizerHead::OnPressedAdditional() {
    _posOrg = Owner().Position();
    _clickY = InputManager::Instance().GetInputWorldPosition().y;
    GameSounds::Effect("kitchen_1_washer_door_select");
    // In the Open state this also freezes the door, so while dragged it shows just the time set by
    // the pull.
    if (SterilizerScene* scene = SterilizerScene::Instance())
        scene->KillNonTouchSequence();
}

void SterilizerHead::Dragged(UserInput* /*input*/) {
    Owner().SetPosition(_posOrg);
    if (!isPressed || !_anim)
        return;
    // A pull upward counts as 0.
    const float pulled = std::max(_clickY - InputManager::Instance().GetInputWorldPosition().y, 0.0f);
    if (pulled > kPullToClose) {
        // Set before Inactivate, so a release it triggers does not start a rewind.
        _isDone = true;
        engine::LogInfo("close");
        Inactivate(true);
        Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("kitchen_1_washer_door", -1, false,
                                                                       kDoorSoundDelay, {});
        // Set after the release: arming the hint there freezes the door.
        _anim->SetTimeScale(1);
        return;
    }
    engine::TrackEntry& entry = _anim->SetAnimation(0, kClose, false);
    // When pulled * kClosePerUnit is 0.25 and the animation lasts 2 s, the door shows the pose at
    // 0.5 s.
    entry.SetTrackTime(pulled * kClosePerUnit * entry.Duration());
}

void SterilizerHead::OnReleasedAdditional() {
    if (!_isDone) {
        Inactivate(false);
        StopRoutine(rewind_);
        rewind_ = StartRoutine(CRewind());
    }
    if (SterilizerScene* scene = SterilizerScene::Instance())
        scene->SetNonTouchSequence();
}

bool SterilizerHead::IsRewinding() const {
    return GetEngine().Routines().IsRunning(rewind_);
}

engine::Routine SterilizerHead::CRewind() {
    engine::LogInfo("Rewind");
    if (!_anim)
        co_return;
    float t = _anim->TrackTime(0);
    // SetAnimation starts again at 0, so the time is read first and put back.
    _anim->SetAnimation(0, kClose, false).SetTrackTime(t);
    // Back open at the speed it would close, in the game's own time.
    while (t > 0) {
        co_await engine::NextFrame();
        if (!_anim)
            co_return;
        t = std::max(t - GetEngine().Time().DeltaTime(), 0.0f);
        _anim->SetTrackTime(0, t);
    }
    Activate();
}

void SterilizerHead::OnFrame() {
    if (_isClosed || !_anim)
        return;
    const engine::TrackEntry* entry = _anim->GetCurrent(0);
    // The name is not checked: whichever animation reaches its end here closes the door.
    if (entry != nullptr && entry->TrackTime() >= entry->Duration())
        CloseFinished();
}

void SterilizerHead::CloseFinished() {
    if (_isClosed)
        return;
    engine::LogInfo("CloseFinished");
    _isClosed = true;
    if (SterilizerScene* scene = SterilizerScene::Instance())
        scene->SetState(SterilizerScene::State::Close);
}

/*
 * Runs the vacuum while it is held and ends its step once the dust mask is clear. The first press
 * starts a polling routine; every frame of holding draws on the mask at the tool's position and
 * may set off a particle burst. When the poll finds the mask clear, the tool is switched off and
 * the sofa scene moves to its Cotton state.
 */
#include "game/rooms/living/sofa_vacuum.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/sofa_dust_mask.h"
#include "game/rooms/living/sofa_scene.h"

engine::Tween Vacuum::Show() {
    return _inOut ? _inOut->MoveIn(0.5f) : engine::Tween();
}

engine::Tween Vacuum::Hide() {
    return _inOut ? _inOut->MoveOut() : engine::Tween();
}

void Vacuum::TurnParticle(bool on) {
    if (particle)
        particle->rateOverTime = on ? kSuctionRate : 0;
}

void Vacuum::StartAdditional() {
    CommonControlObject::StartAdditional();
    _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    _inOut = Owner().GetComponent<InOutObject>();
}

void Vacuum::PlayLoop(const char* animation) {
    if (_animation)
        _animation->SetAnimation(0, animation, true);
}

void Vacuum::OnPressedAdditional() {
    if (SofaScene* scene = SofaScene::Instance())
        scene->KillNonTouchSequence();
    PlayLoop("on");
    if (dustMask)
        dustMask->SetPrevTouchPosition(Owner().Position(), offset);
    // Release leaves this flag set, so the loop started by the first press keeps polling between
    // presses and later presses add no second one.
    if (!_isChecking) {
        _isChecking = true;
        checkRoutine_ = StartRoutine(CCheckClear());
    }
}

void Vacuum::OnReleasedAdditional() {
    PlayLoop("idle");
    TurnParticle(false);
    GameSounds::StopEffect(kCleanerSound);
    if (SofaScene* scene = SofaScene::Instance())
        scene->SetNonTouchSequence();
}

void Vacuum::OnFrame() {
    if (!isPressed)
        return;
    GameSounds::RowSound(kCleanerSound);
    if (dustMask && dustMask->Draw(Owner().Position(), offset))
        StartRoutine(WaitAndPrint(kBurstSeconds));
}

// Calls made while a burst runs return at once without lengthening it, so repeated hits from
// OnFrame give one burst at a time.
engine::Routine Vacuum::WaitAndPrint(float waitTime) {
    if (_isPlayingParticle)
        co_return;
    _isPlayingParticle = true;
    TurnParticle(true);
    co_await engine::WaitSeconds(waitTime);
    _isPlayingParticle = false;
    TurnParticle(false);
}

bool Vacuum::IsCheckRunning() const {
    return GetEngine().Routines().IsRunning(checkRoutine_);
}

void Vacuum::SwitchOff() {
    // Cleared along with the sound, since OnFrame would otherwise start it again on the next
    // frame.
    isPressed = false;
    GameSounds::StopEffect(kCleanerSound);
    engine::tween::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{1, 1, 1}, 0.1f);
    if (userInput)
        userInput->SetEnabled(false);
    PlayLoop("idle");
    TurnParticle(false);
    // A skip may come while the check waits; a routine stopping itself ends at its next wait.
    StopRoutine(checkRoutine_);
    checkRoutine_ = {};
}

engine::Routine Vacuum::CCheckClear() {
    for (;;) {
        co_await engine::WaitSeconds(kCheckSeconds);
        if (dustMask && dustMask->IsClear())
            break;
    }
    // SwitchOff stops this very routine, yet the state change below still runs because no wait
    // lies between them.
    SwitchOff();
    if (SofaScene* scene = SofaScene::Instance())
        scene->SetState(SofaScene::State::Cotton);
}

/*
 * Drives one runner, the player or the computer's, from waiting to the finish. Taps feed a speed
 * model, each physics step turns the model's answer into a short move, and routines run the
 * animation cycle, the boost and the opponent's tapping. InitCharacter has to come before
 * StartRace, because it finds the rendering and sets the index. While isRunning is false steps and
 * taps are ignored, and the repeating routines end by themselves.
 */
#include "game/playground/run_character.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/game_sounds.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"

namespace tw = engine::tween;
using Norvu::Module::Sound::SoundManager;

namespace run_art {

std::string RunnerSkeleton(int index) {
    const std::string token = playground::Token(index);
    return token.empty() ? "" : playground_art::Picture("export/common/" + token + "_SkeletonData");
}

std::string GaugeIcon(int index) {
    const std::string token = playground::Token(index);
    return token.empty() ? "" : playground_art::Picture("common/gauge_icon_" + token);
}

// The player has no cheer here, because index -1 yields an empty string.
std::string EntranceCheer(int index) {
    return playground::OpponentVoice("run_", index, "_joy");
}

// Built from Token and not from OpponentVoice because the player needs an ending sound too: -1
// with a win gives "run_tami_win".
std::string EndingSound(int index, bool winning) {
    const std::string token = playground::Token(index);
    return token.empty() ? "" : "run_" + token + (winning ? "_win" : "_lose");
}

}  // namespace run_art

namespace {

// The looped effects keep one live copy however often they are asked for.
void Loop(const char* key) {
    SoundManager::Instance().PlayEffectByKey(key, 1, true, 0);
}

}  // namespace

void RunCharacter::InitCharacter(int idx, FinishHandler finish, std::function<void()> firework) {
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    // Leaving here also skips the handlers, so such a runner would never report a finish.
    if (!_rendering) {
        engine::LogError("RunCharacter: the runner has no RenderingObject");
        return;
    }
    _rendering->Init();
    _index = idx;
    const std::string skeleton = run_art::RunnerSkeleton(idx);
    // An unknown index is only logged; the runner keeps the skeleton it had.
    if (skeleton.empty())
        engine::LogError("RunCharacter: no runner for index " + std::to_string(idx));
    else
        _rendering->SetSkeletonDataAsset(skeleton);
    Play(kIdle, true);
    SetLane(idx == -1);
    finish_ = std::move(finish);
    firework_ = std::move(firework);
    // Only opponents get this minimum; the player's model keeps its own.
    if (idx != -1)
        model.speedMin = run_model::kOpponentMinSpeed;
}

void RunCharacter::SetLane(bool isTami) {
    if (_rendering)
        _rendering->SetSortingOrder(isTami ? kPlayerOrder : kOpponentOrder, true);
    Owner().SetPosition(isTami ? kPlayerStart : kOpponentWaiting);
}

void RunCharacter::StartRace(RunCharacter& rival) {
    other = &rival;
    StartRace();
}

// Starts the animation cycle and, for an opponent, its tapping. The earlier tapping routine is
// stopped first, or a second start would double the tap rate. While the rival is unset the
// opponent does not tap, as its decision needs both positions.
void RunCharacter::StartRace() {
    isRunning = true;
    StartAnimation();
    if (!IsTami()) {
        StopRoutine(computer_);
        computer_ = StartRoutine(CComputerClick());
    }
}

void RunCharacter::OnPhysicsStep() {
    if (!isRunning)
        return;
    const float dt = GetEngine().Time().FixedDeltaTime();
    const float ahead = model.Step(dt);
    // Each step heads for the next place anew: the runner covers part of it before the next
    // step, which is how fast the constants make it go.
    move_.Kill();
    move_ = tw::MoveX(GetEngine().Tweens(), Owner(), Owner().Position().x + ahead, run_model::kMoveSeconds);
}

void RunCharacter::Click() {
    if (!isRunning)
        return;
    if (IsTami())
        GameSounds::RowSound("run_touch");
    model.Click();
    // Besides speeding up the model, a tap moves the runner 0.01 along x at once.
    engine::Vec3 at = Owner().Position();
    at.x += 0.01f;
    Owner().SetPosition(at);
    // Every tap has its own: the first to end its wait hands over to the animation cycle.
    StartRoutine(CRun());
}

// Slows the model and holds the obstacle animation until SlowFinish. Only the player is heard:
// obstacle 1 loops the carpet sound and any other value the book sound.
void RunCharacter::SlowDown(int obstacle) {
    model.SlowDown();
    Play(kObstacle, true);
    if (!IsTami())
        return;
    GameSounds::RowSound("run_tami_strength");
    Loop(obstacle == 1 ? "run_carpet" : "run_book");
}

void RunCharacter::SlowFinish() {
    model.SlowFinish();
    StartAnimation();
    if (IsTami()) {
        // Both loops are stopped because this method is not told which obstacle has ended.
        GameSounds::StopEffect("run_carpet");
        GameSounds::StopEffect("run_book");
    }
}

void RunCharacter::CBoost() {
    // One boost per runner: a new pad starts the 2 s again instead of an earlier pad's end
    // cutting it short.
    StopRoutine(boost_);
    boost_ = StartRoutine(CBoostRoutine());
}

engine::Routine RunCharacter::CBoostRoutine() {
    model.BoostStart();
    Play(kArrow, true);
    if (IsTami()) {
        GameSounds::RowSound("run_tami_boost");
        GameSounds::RowSound("run_boost");
    }
    co_await engine::WaitSeconds(run_model::kBoostSeconds);
    model.BoostEnd();
    // Clearing the flag makes StartAnimation replace a cycle that is still in its wait. Otherwise
    // it would return early and the boost animation would stay until that wait ran out.
    _isAnimationRunning = false;
    StartAnimation();
}

void RunCharacter::StopRace() {
    // A runner finishes once, so a second touch of the line cannot count a second finisher.
    if (!isRunning)
        return;
    // Cleared before the finish handler is called, so the handler finds the runner already
    // stopped. The last move tween is left alone here, so the runner glides to the end of that
    // step.
    isRunning = false;
    Play(kJoy, true);
    if (IsTami())
        GameSounds::StopEffect("run_cleaner");
    if (finish_)
        finish_(IsTami());
}

void RunCharacter::SetEndingAnim(bool winning) {
    GameSounds::RowSound(run_art::EndingSound(_index, winning));
    Play(winning ? kWin : kLose, true);
}

void RunCharacter::SetMask(bool isMasking) {
    for (const auto& object : listMask)
        if (object)
            object->SetActive(isMasking);
}

void RunCharacter::StopAll() {
    // This also ends the waits started by taps, for which no handle is kept. The stored handles
    // are cleared afterwards so that none refers to a stopped routine.
    StopAllRoutines();
    animation_ = boost_ = computer_ = {};
    move_.Kill();
}

void RunCharacter::OnTriggerEnter(const engine::Contact2D& contact) {
    if (contact.otherLayer == kRunFinishLayer)
        StopRace();
    else if (contact.otherLayer == kRunFireworkLayer && firework_)
        firework_();
}

void RunCharacter::Play(const std::string& name, bool loop) {
    if (_rendering)
        _rendering->SetAnimation(name, loop, false, 0);
}

// Leaves a cycle that is still waiting alone, which needs both the flag and a live routine.
// CAnimation does not enter its loop while the flag is set, which is why the boost clears it
// before calling here.
void RunCharacter::StartAnimation() {
    if (_isAnimationRunning && GetEngine().Routines().IsRunning(animation_))
        return;
    StopRoutine(animation_);
    animation_ = StartRoutine(CAnimation());
}

engine::Routine RunCharacter::CAnimation() {
    // A boost or an obstacle ends the loop after the current wait. The cycle does not come back by
    // itself: CBoostRoutine and SlowFinish start it again.
    while (isRunning && !model.isBoosting && !model.isObstacle && !_isAnimationRunning) {
        _isAnimationRunning = true;
        // The choice is made anew for each cycle, so without fresh taps the runner drops back to
        // walking once runAfterLastClick has run out.
        Play(model.runAfterLastClick > 0 ? kRun : kWalk, false);
        if (IsTami())
            Loop("run_cleaner");
        const float length = _rendering ? _rendering->GetAnimationEnd() : 0;
        // A cycle of no length would spin in one frame.
        co_await engine::WaitSeconds(length > 0 ? length : 0.5f);
        _isAnimationRunning = false;
    }
}

// Switches a walking runner to running at once instead of at the end of its cycle, then hands over
// after one length of the run animation. Taps during a run, a boost or an obstacle change nothing
// here.
engine::Routine RunCharacter::CRun() {
    if (!isRunning || model.isBoosting || model.isObstacle || !_rendering ||
        _rendering->GetAnimationName() == kRun)
        co_return;
    if (_rendering->GetAnimationName() == kWalk && IsTami())
        GameSounds::RowSound("run_tami_yap");
    Play(kRun, true);
    const float length = _rendering->GetAnimationEnd();
    co_await engine::WaitSeconds(length > 0 ? length : 0.5f);
    StartAnimation();
}

// Decides ten times a second whether to tap, from the rival's place, its own and a random number.
// The loop ends by itself when the race does.
engine::Routine RunCharacter::CComputerClick() {
    co_await engine::WaitSeconds(0.1f);
    while (isRunning) {
        if (other && run_model::OpponentTaps(other->Owner().Position().x, Owner().Position().x, Random()))
            Click();
        co_await engine::WaitSeconds(0.1f);
    }
}

// A generator set from outside replaces the engine's, which makes the opponent's taps repeatable.
// It should keep to the same range of 0 to 1.
float RunCharacter::Random() {
    return random ? random() : GetEngine().RandomRange(0.0f, 1.0f);
}

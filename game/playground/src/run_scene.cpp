/*
 * Runs the race from set-up to result. BeforeFade makes both runners and wires them to the camera
 * and gauge, StartRace sets them off against each other, and OnFrame turns presses into the
 * player's taps. The runners report back through callbacks, which lead to FireWork and FinishGame.
 * Entry 0 of listCharacters is the player and entry 1 the opponent, and the other methods depend
 * on that order.
 */
#include "game/playground/run_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/builders.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"

namespace tw = engine::tween;
using Norvu::Module::Input::InputManager;

// With a mouse present touches are not looked at; otherwise only the first touch counts, and only
// in the frame it begins, so holding a finger down gives one tap.
bool RunPointerWentDown(engine::Engine& engine) {
    const engine::Input& input = engine::Input::Get(engine);
    if (input.MousePresent())
        return input.GetMouseButtonDown(engine::MouseButton::Left);
    return input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began;
}

void RunSceneParts::Sparkle() const {
    if (particles.size() <= kSparkle || !particles[kSparkle])
        return;
    const engine::Vec3 at = InputManager::Instance().GetInputWorldPosition();
    // The copy is made at the world position of the input and then attached to the camera, so it
    // stays under the finger while the track scrolls.
    engine::Object* sparkle = activity_kit::CopyAt(particles[kSparkle], {at.x, at.y, 0});
    if (sparkle && runCamera)
        sparkle->SetParent(&runCamera->Owner(), true);
}

void RunScene::BeforeFade() {
    // The opponent is chosen before the base set-up runs.
    otherIndex = playground::RotateOpponent();
    SceneMNG::BeforeFade();
    if (!runnerTemplate) {
        engine::LogError("RunScene: no runner template, no race");
        return;
    }
    // The callbacks are kept by the runners, so they hold a Ref and test it before they touch the
    // scene.
    engine::Ref<RunScene> self(this);
    auto finish = [self](bool isTami) {
        if (self)
            self->FinishGame(isTami);
    };
    auto firework = [self] {
        if (self)
            self->FireWork();
    };
    RunCharacter& tami = runnerTemplate();
    tami.InitCharacter(-1, finish, firework);
    RunCharacter& other = runnerTemplate();
    other.InitCharacter(otherIndex, finish, firework);
    other.random = random;
    listCharacters = {engine::Ref<RunCharacter>(&tami), engine::Ref<RunCharacter>(&other)};
    if (runCamera)
        runCamera->target = &tami.Owner();
    if (gauge)
        gauge->Init(otherIndex, tami.Owner(), other.Owner());
}

engine::Tween RunScene::GaugeMoveIn() {
    // Without a gauge the caller still gets a valid tween of zero length to put in its sequence.
    return gauge ? gauge->MoveIn() : tw::Interval(GetEngine().Tweens(), 0);
}

void RunScene::PlaceOpponent() {
    if (listCharacters.size() == 2 && listCharacters[1])
        listCharacters[1]->Owner().SetPosition(RunCharacter::kOpponentStart);
}

void RunScene::StartRace() {
    if (listCharacters.size() != 2 || !listCharacters[0] || !listCharacters[1]) {
        engine::LogError("listCharacters: 2 runners expected");
        return;
    }
    listCharacters[0]->StartRace(*listCharacters[1]);
    listCharacters[1]->StartRace(*listCharacters[0]);
}

void RunScene::OnFrame() {
    if (listCharacters.empty() || !listCharacters[0] || !listCharacters[0]->isRunning)
        return;
    if (!RunPointerWentDown(GetEngine()))
        return;
    Sparkle();
    listCharacters[0]->Click();
}

// Called once per runner. If the opponent crosses first, _tamiWin stays false and the count
// becomes 1; the player's crossing makes it 2, and the endings play as lost for the player and won
// for the opponent. Later calls do nothing.
void RunScene::FinishGame(bool isTami) {
    if (_countFinish == 0) {
        // The first over the line wins; the other runs on to the line.
        _countFinish = 1;
        if (isTami) {
            _tamiWin = true;
            GameSounds::RowSound("run_tami_win_idle");
        }
        return;
    }
    if (_countFinish != 1)
        return;
    _countFinish = 2;
    GameSounds::StopRowSound("run_tami_win_idle");
    if (listCharacters.size() == 2 && listCharacters[0] && listCharacters[1]) {
        listCharacters[0]->SetEndingAnim(_tamiWin);
        listCharacters[1]->SetEndingAnim(!_tamiWin);
    }
    if (gauge)
        gauge->MoveOut();
    engine::Ref<RunScene> self(this);
    // Copied so that the last callback can report the result without the scene object. The burst
    // comes after 1 second and the result after 4.
    const bool win = _tamiWin;
    tw::Sequence(GetEngine().Tweens())
        .AppendInterval(1)
        .AppendCallback([self] {
            GameSounds::RowSound("run_particle");
            if (self && self->particles.size() > kFinishBurst)
                activity_kit::CopyAt(self->particles[kFinishBurst], kFinishBurstAt);
        })
        .AppendInterval(3)
        .AppendCallback([win] { playground::FinishRace(2, win); });
}

void RunScene::FireWork() {
    // Both runners cross the trigger, but the fireworks go off only for the first.
    if (_firework)
        return;
    _firework = true;
    GameSounds::RowSound("run_firecrack");
    for (const auto& firework : listFirework)
        if (firework && firework->CurrentAnimationName(0) != "burst")
            firework->SetAnimation(0, "burst", false);
}

void RunScene::OnBackButtonPressed(const std::string& scene) {
    for (const auto& runner : listCharacters)
        if (runner)
            runner->StopAll();
    MiniRaceScene::OnBackButtonPressed(scene);
}

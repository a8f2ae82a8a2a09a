/*
 * Lets the player practise the run alone. BeforeFade makes the single runner, AfterFade shows the
 * instruction and opens the scene to taps, and OnFrame uses the first tap to start and later ones
 * to speed up. Crossing the line leads through FinishGame to the race scene.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"
#include "framework/input/input_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/playground/run_scene.h"

namespace tw = engine::tween;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void RunTutorialScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // Seen as soon as it starts, also when the child leaves by the back button.
    DataMNG::Instance().isTutorialRun = false;
    DataMNG::SaveData();
    if (!runnerTemplate) {
        engine::LogError("RunTutorialScene: no runner template, no run");
        return;
    }
    engine::Ref<RunTutorialScene> self(this);
    RunCharacter& runner = runnerTemplate();
    // The last argument is an empty firework callback, as this track has no firework trigger.
    runner.InitCharacter(-1,
                         [self](bool isTami) {
                             if (self)
                                 self->FinishGame(isTami);
                         },
                         {});
    runner.SetMask(false);
    tami = &runner;
    if (runCamera) {
        runCamera->target = &runner.Owner();
        runCamera->isTutorial = true;
    }
    // The gauge needs two characters, so the one runner is passed twice and both icons move as
    // one.
    if (gauge)
        gauge->Init(-1, runner.Owner(), runner.Owner());
}

void RunTutorialScene::AfterFade() {
    SceneMNG::AfterFade();
    engine::Ref<RunTutorialScene> self(this);
    tw::Sequence(GetEngine().Tweens()).AppendCallback([self] {
        if (!self)
            return;
        GameSounds::RowSound("run_tami_play");
        if (self->objTutorial)
            self->objTutorial->SetActive(true);
        ScreenEffectManager::Instance().SetTouchable(false);
        self->_isPlayable = true;
    });
}

bool RunTutorialScene::IsPointerOverUIObject() {
    using Norvu::Module::Input::Util;
    engine::Engine& engine = engine::Engine::Current();
    // Asks about the same device that RunPointerWentDown reads, so a press on a button such as
    // back is not also taken as a tap.
    return engine::Input::Get(engine).MousePresent() ? Util::IsMouseOverUI() : Util::IsTouchOverUI(0);
}

void RunTutorialScene::OnFrame() {
    if (!_isPlayable || !tami || IsPointerOverUIObject() || !RunPointerWentDown(GetEngine()))
        return;
    if (_isFirstClick) {
        // The first tap only takes the instruction away and starts the run.
        tami->StartRace();
        tami->SetMask(true);
        if (objTutorial)
            objTutorial->SetActive(false);
        _isFirstClick = false;
        return;
    }
    Sparkle();
    tami->Click();
}

// There is no opponent, so the argument is ignored. The race loads 4 seconds after the win sound:
// 3 in the sequence and 1 in the delayed call. The callbacks use the tween manager and not this
// scene object.
void RunTutorialScene::FinishGame(bool) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    tw::Sequence(tweens)
        .AppendCallback([] { GameSounds::RowSound("run_tami_win"); })
        .AppendInterval(3)
        .AppendCallback([&tweens] {
            tw::DelayedCall(tweens, 1, [] {
                CommonOwn::LoadScene(RunScene::kSceneName, false);
            }).SetUpdate(true);
        });
}

void RunTutorialScene::OnBackButtonPressed(const std::string& scene) {
    // The runner is stopped before the base class handles leaving.
    if (tami)
        tami->StopAll();
    SceneMNG::OnBackButtonPressed(scene);
}

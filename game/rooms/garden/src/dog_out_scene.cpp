/*
 * Runs the activity as three steps: nailing, feeding and eating. AfterFade starts step 1, the
 * popup's last blow asks for step 2 and a finished pour for step 3. SetStep checks the order and
 * starts the step's tween sequence, which plays the animations and brings the tools in and out.
 * SetNonTouchSequence builds the idle hint that fits the current step; the tools stop it on a
 * press and set it again on release.
 */
#include "game/rooms/garden/dog_out_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/cloud_drift.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/garden/dog_out_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void DogOutScene::BeforeFade() {
    SceneMNG::BeforeFade();
    CloudDrift drift;
    drift.y = kCloudY;
    drift.Start(*this, listCloud);
}

void DogOutScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
}

void DogOutScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void DogOutScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// The base version runs first because the lines below append to nonTouchSequence. Steps 1 and 2
// close with HintAgain, while step 3 adds nothing.
void DogOutScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep == 1 && hammer) {
        nonTouchSequence.AppendCallback([] { GameSounds::RowSound("yard_1_hammer_guide"); });
        nonTouchSequence.Append(CommonOwn::NontouchScale(hammer->Owner()));
    } else if (nStep == 2 && !listSticker.empty()) {
        nonTouchSequence.AppendCallback([] { GameSounds::RowSound("yard_1_feed_guide"); });
        std::vector<engine::Object*> foods;
        for (const auto& food : listSticker)
            if (food)
                foods.push_back(&food->Owner());
        nonTouchSequence.Append(CommonOwn::NontouchBounce(foods));
    } else {
        return;  // the eating only waits
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

void DogOutScene::SetStep(int step) {
    // Tested before SceneMNG::SetStep, while nStep still holds the old step. A repeated call, such
    // as step 2 asked for during step 2, is logged and dropped, so its sequence doesn't start
    // twice. Step 1 is let in from anywhere.
    if ((step == 2 && nStep != 1) || (step == 3 && nStep != 2)) {
        engine::LogInfo("DogOutScene: step " + std::to_string(step) + " asked for from step " +
                        std::to_string(nStep));
        return;
    }
    SceneMNG::SetStep(step);
    if (step == 1)
        stepSequence_ = NailStep();
    else if (step == 2)
        stepSequence_ = FoodStep();
    else if (step == 3)
        stepSequence_ = EatStep();
}

engine::Tween DogOutScene::NailStep() {
    engine::Ref<DogOutScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(1);
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_dog_whine_02"); });
    seq.AppendInterval(3);
    seq.AppendCallback([self] {
        // Open starts 4 seconds in and runs beside this sequence, not inside it. Its half second
        // fits into the 1 second wait that follows, so the popup is open before the hammer comes
        // in at 5.
        if (self && self->popup)
            self->popup->Open();
    });
    seq.AppendInterval(1);
    if (hammer)
        seq.Append(hammer->MoveIn());
    // Joined rather than appended, so the hand arrives along with the hammer.
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback([self] {
        ScreenEffectManager::Instance().SetTouchable(false);
        if (self)
            self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween DogOutScene::FoodStep() {
    engine::Ref<DogOutScene> self(this);
    if (renderingDogHouse)
        renderingDogHouse->SetAnimation("04_dog_out/idle_02", true, false, 0);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(1.5f);
    if (hammer)
        seq.Append(hammer->MoveOut());
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        // The first press made the hammer a child of the popup; switching it off before Close
        // keeps it out of the shrinking.
        if (self && self->hammer)
            self->hammer->Owner().SetActive(false);
    });
    if (popup)
        seq.Append(popup->Close());
    seq.AppendCallback([self] {
        GameSounds::RowSound("yard_1_dog_joy");
        if (self && self->renderingDog)
            self->renderingDog->SetAnimation("joy", true, false, 0);
    });
    seq.AppendInterval(2.66f);
    seq.AppendCallback([self] {
        GameSounds::RowSound("yard_1_dog_whine");
        if (self && self->renderingDog)
            self->renderingDog->SetAnimation("idle_02", true, false, 0);
    });
    seq.AppendInterval(0.5f);
    if (bowl)
        seq.Append(bowl->MoveIn());
    seq.AppendInterval(0.5f);
    if (stickerBar)
        seq.Append(stickerBar->MoveIn());
    seq.AppendCallback([self] {
        GameSounds::Narration("narr_clean_48");
        // The hint waits until the bar is in. nStep is 2 by now, so it is the foods that bounce.
        if (self)
            self->SetNonTouchSequence();
    });
    return seq;
}

// The sound and the first two clips start at the call itself. Then come joy at 2.5 seconds, the
// celebration at 2.5 + 1.33 = 3.83 and ClearActivity at 7.23.
engine::Tween DogOutScene::EatStep() {
    engine::Ref<DogOutScene> self(this);
    GameSounds::RowSound("yard_1_dog_eat");
    if (bowl && bowl->rendering)
        bowl->rendering->SetAnimation("down", false, false, 0);
    if (renderingDog)
        renderingDog->SetAnimation("eat", true, false, 0);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(2.5f);
    seq.AppendCallback([self] {
        if (self && self->renderingDog)
            self->renderingDog->SetAnimation("joy", true, false, 0);
    });
    seq.AppendInterval(1.33f);
    // With fewer than two effects in the list an empty Ref is passed on, so index 1 is never read
    // out of range.
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate(
                "yard_1_tami_praise", "yard_1_particle_02",
                self->particles.size() > 1 ? self->particles[1] : engine::Ref<engine::Object>{});
    });
    seq.AppendInterval(3.4f);
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}

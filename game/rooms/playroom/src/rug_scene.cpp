/*
 * Runs the rug activity in three steps: sweeping dust into a pan, picking a rug from a bar, and a
 * closing effect that loads the next scene. SetStep builds the tween sequence for a step and keeps
 * it in stepSequence_. Step 1 starts after the fade, CheckDone starts step 2 once the dust has
 * been collected, and a sticker laid on its spot asks for step 3. The idle hint depends on nStep,
 * so steps 1 and 2 set it up again when their sequence ends.
 */
#include "game/rooms/playroom/rug_scene.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/rug_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void RugScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentClick);
}

void RugScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// The base runs first, then the hint for the current step is added to nonTouchSequence. In step 3,
// or in step 1 without a brush, the early return skips HintAgain as well, so no repeat is queued.
void RugScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep == 1) {
        if (!brush)
            return;
        nonTouchSequence.AppendCallback([] { RowSound("playroom_5_brush_guide"); });
        nonTouchSequence.Append(CommonOwn::NontouchScale(brush->Owner()));
    } else if (nStep == 2) {
        std::vector<engine::Object*> rugs;
        for (const auto& sticker : listSticker)
            if (sticker)
                rugs.push_back(sticker.Get());
        nonTouchSequence.AppendCallback([] { RowSound("playroom_5_rug_guide"); });
        nonTouchSequence.Append(CommonOwn::NontouchBounce(rugs));
    } else {
        return;
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

void RugScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    // The callbacks below run long after SetStep has returned, so they hold this reference and
    // test it in case the scene has gone.
    engine::Ref<RugScene> self(this);
    switch (step) {
        case 1: {
            stepSequence_ = tw::Sequence(m).AppendCallback([] { RowSound("playroom_5_tray_appear"); });
            if (brush)
                stepSequence_.Append(brush->MoveIn());
            if (tamiHand)
                stepSequence_.Join(tamiHand->MoveIn(0.5f));
            if (dustPan)
                stepSequence_.Join(dustPan->MoveIn());
            stepSequence_.AppendCallback([self] {
                ScreenEffectManager::Instance().SetTouchable(false);
                GameSounds::Narration("narr_clean_42");
                if (self)
                    self->SetNonTouchSequence();
            });
            return;
        }
        case 2: {
            if (brush)
                brush->Inactivate(true);
            stepSequence_ = tw::Sequence(m).AppendInterval(1);
            // Grouped in a nested sequence so that brush and pan leave side by side and the
            // half-second pause counts from the end of the slower slide.
            engine::Tween leave = tw::Sequence(m);
            if (brush)
                leave.Join(brush->MoveOut());
            if (dustPan)
                leave.Join(dustPan->MoveOut());
            stepSequence_.Append(leave).AppendInterval(0.5f).AppendCallback(
                [] { RowSound("playroom_5_bar_appear"); });
            if (stickerBar)
                stepSequence_.Append(stickerBar->MoveIn(0.5f));
            stepSequence_.AppendCallback([self] {
                if (!self)
                    return;
                if (self->stickerBar)
                    for (const auto& sticker : self->stickerBar->stickers)
                        if (sticker)
                            sticker->Activate();
                self->SetNonTouchSequence();
            });
            return;
        }
        case 3: {
            // The stickers are shut off before the first wait, so a second rug cannot be picked
            // during the second that passes before the bar leaves.
            if (stickerBar)
                for (const auto& sticker : stickerBar->stickers)
                    if (sticker)
                        sticker->Inactivate(false);
            stepSequence_ = tw::Sequence(m).AppendInterval(1).AppendCallback(
                [] { RowSound("playroom_5_bar_disappear"); });
            if (stickerBar)
                stepSequence_.Append(stickerBar->MoveOut());
            stepSequence_.AppendInterval(0.5f)
                .AppendCallback([self] {
                    RowSound("playroom_5_particle_01");
                    if (self && !self->particles.empty() && self->particles[0])
                        activity_kit::CopyAt(self->particles[0], self->particles[0]->Position());
                })
                .AppendInterval(3)
                .AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
            return;
        }
        default:
            engine::LogError("RugScene: no step " + std::to_string(step));
    }
}

// A dust pile asks this whenever it finishes a move. With piles in states 2, 2 and 0 it returns;
// when the last one reaches 2 as well, step 2 begins. Null entries count as done, so an empty list
// passes at once. The nStep test keeps calls made outside step 1 from starting step 2.
void RugScene::CheckDone() {
    if (nStep != 1)
        return;
    for (const auto& dust : listDust)
        if (dust && dust->nState != 2)
            return;
    SetStep(2);
}

void RugScene::ShowRugGuide() {
    if (rugGuide)
        BlinkOutline(*rugGuide, kGuideBlinkSeconds);
}

void RugScene::HideRugGuide() {
    if (rugGuide)
        HideOutline(*rugGuide);
}

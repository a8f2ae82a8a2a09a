/*
 * Leads the closet activity through three steps: dusting, hanging the items and the finish.
 * SetStep is the single way in and stores the running step's sequence in stepSequence_; the duster
 * asks for step 2 and the bar for step 3. Idle hints follow nStep, and a press or release
 * elsewhere stops or re-arms them. The scene also blinks the guides of free places for the bar and
 * passes a shake on to all places.
 */
#include "game/rooms/bedroom/closet_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/closet_stickerbar.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/bedroom/closet_duster.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

void ClosetScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
    if (stickerbar)
        stickerbar->InitStickerbar();
}

void ClosetScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void ClosetScene::SkipScene(const std::string& scene) {
    // Recorded before the base class leaves the scene.
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

void ClosetScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    // In the hanging step the bar has a hint of its own to stop besides the shared sequence.
    if (nStep == 2 && stickerbar)
        stickerbar->KillNonTouchStickerBar();
}

void ClosetScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep == 1 && duster) {
        nonTouchSequence.AppendCallback([] { GameSounds::RowSound("bedroom_3_dusty_guide"); });
        nonTouchSequence.Append(CommonOwn::NontouchScale(duster->Owner()));
    } else if (nStep == 2 && stickerbar) {
        nonTouchSequence.Append(stickerbar->SetNontouchStickerbar());
        nonTouchSequence.AppendInterval(0.8f);
    } else {
        return;  // the finish has no hint
    }
    // Closes the loop: when a hint has played, the next one is armed.
    nonTouchSequence.AppendCallback(HintAgain());
}

void ClosetScene::SetStep(int step) {
    // A late dust-off report must not bring the bar in a second time.
    if (step == 2 && nStep != 1) {
        engine::LogInfo("ClosetScene: hanging step asked for from step " + std::to_string(nStep));
        return;
    }
    // Comes before the step functions, because they call SetNonTouchSequence, which chooses its
    // hint by nStep.
    SceneMNG::SetStep(step);
    if (step == 1)
        stepSequence_ = DustingStep();
    else if (step == 2)
        stepSequence_ = HangingStep();
    else if (step == 3)
        stepSequence_ = FinishStep();
}

engine::Tween ClosetScene::DustingStep() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (duster)
        seq.Append(duster->MoveIn());
    // Joined, not appended, so the hand slides in together with the duster.
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback([] {
        GameSounds::RowSound("narr_clean_37");
        Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
    });
    SetNonTouchSequence();
    return seq;
}

engine::Tween ClosetScene::HangingStep() {
    engine::Ref<ClosetScene> self(this);
    // Still held when the last patch clears: the duster lets go of the finger first.
    if (duster)
        duster->Inactivate(true);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    if (duster)
        seq.Append(duster->MoveOut());
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (self && self->stickerbar)
            self->stickerbar->MoveIn();
    });
    // The bar's slide is started from a callback and takes no time in this sequence, so the wait
    // is added by hand. The places open only after it, when the bar has arrived.
    seq.AppendInterval(ClosetStickerbar::kMoveInSeconds);
    seq.AppendCallback([self] {
        if (!self)
            return;
        for (const auto& hanger : self->listHanger)
            if (hanger)
                hanger->Activate();
    });
    SetNonTouchSequence();
    return seq;
}

// Timeline: the bar leaves after 1 s, the celebration starts at 2 s, and 3.5 s later, at 5.5 s,
// the activity is cleared and the hub follows.
engine::Tween ClosetScene::FinishStep() {
    engine::Ref<ClosetScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(1);
    seq.AppendCallback([self] {
        if (self && self->stickerbar)
            self->stickerbar->MoveOut();
    });
    seq.AppendInterval(0.5f);  // the bar's slide out
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate(
                "bedroom_3_tami_praise", "bedroom_3_particle_04",
                self->particles.size() > 1 ? self->particles[1] : engine::Ref<engine::Object>{});
    });
    seq.AppendInterval(3.5f);
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}

// Blinks the guides of free places of one kind. With five hangers and three spots, true walks
// entries 0 to 4 and false 5 to 7; the bounds on both lists cover a layout with fewer guides.
void ClosetScene::ShowGuide(bool clothes) {
    const size_t from = clothes ? 0 : kClothPlaces, to = clothes ? kClothPlaces : kPlaces;
    for (size_t i = from; i < to && i < listGuide.size() && i < listHanger.size(); ++i) {
        ClosetHanger* place = listHanger[i].Get();
        engine::Object* guide = listGuide[i].Get();
        if (place == nullptr || guide == nullptr || place->_isDone || place->isCloth != clothes)
            continue;
        guide->SetActive(true);
        // Ends a blink left from an earlier call, so two tweens never fight over one sprite; the
        // colour is then reset to full, as that blink may have stopped half faded.
        GetEngine().Tweens().KillTarget(guide);
        auto* sprite = guide->GetComponent<engine::SpriteRenderer>();
        if (sprite == nullptr)
            continue;
        sprite->SetColor({1, 1, 1, 1});
        engine::Ref<engine::SpriteRenderer> blink(sprite);
        // Fades out in 0.5 s and back in 0.5 s without end. The guide is set as the tween's target
        // because KillTarget, here and in HideGuide, finds the blink by it.
        tw::ToAlpha(
            GetEngine().Tweens(), [blink] { return blink ? blink->GetColor() : engine::Color{}; },
            [blink](engine::Color c) {
                if (blink)
                    blink->SetColor(c);
            },
            0, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(engine::Ref<engine::Identifiable>(guide));
    }
}

void ClosetScene::HideGuide() {
    for (const auto& guide : listGuide)
        if (guide) {
            GetEngine().Tweens().KillTarget(guide.Get());
            guide->SetActive(false);
        }
}

void ClosetScene::ShakeAll(ClosetHanger& hangerLast) {
    (void)hangerLast;  // every place moves, the one just filled among them
    // By now PutItem has marked the last place done and set its skin, so a hanger just filled
    // sways with its garment on.
    for (const auto& hanger : listHanger)
        if (hanger)
            hanger->Shake();
}

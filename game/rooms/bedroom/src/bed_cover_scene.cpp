/*
 * Runs the cover activity in three steps: drag the folded cover onto the bed, pull out its
 * corners, then praise and return to the hub. AfterFade starts step 1, the cover's release over
 * the bed starts step 2, and CheckDone starts step 3 once no corner is left open. The hints and
 * CheckDone both depend on nStep, so SetStep calls the base before anything else. The tools also
 * call in to stop and re-arm the hint and to show or hide the bed's outline.
 */
#include "game/rooms/bedroom/bed_cover_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

void BedCoverScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // PullRate and the place of the corner effect depend on the index, so it is set before a
    // corner can be touched. A null entry is skipped but keeps its number, so the corners after it
    // do not shift.
    for (std::size_t i = 0; i < listEdge.size(); ++i)
        if (listEdge[i]) {
            listEdge[i]->index = static_cast<int>(i);
            listEdge[i]->Init();
        }
}

void BedCoverScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
}

void BedCoverScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void BedCoverScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// The step's hint goes behind whatever the base set up, and HintAgain closes the sequence. Step 3,
// or step 1 without a cover, returns before that and gets no hint.
void BedCoverScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep == 1 && cover) {
        nonTouchSequence.AppendCallback([] { GameSounds::Effect("bedroom_1_bedding_guide"); })
            .Append(CommonOwn::NontouchScale(cover->Owner()));
    } else if (nStep == 2) {
        std::vector<engine::Ref<BedCoverEdge>> open;
        for (const auto& edge : listEdge)
            if (edge && !edge->isDone)
                open.push_back(edge);
        // The pick is empty when no corner is open. The callback runs later, so it holds its own
        // handle and tests it again.
        if (std::optional<engine::Ref<BedCoverEdge>> pick = CommonOwn::GetRandomOne(open)) {
            edgeNontouch = *pick;
            engine::Ref<BedCoverEdge> edge = *pick;
            nonTouchSequence.AppendCallback([edge] {
                if (edge)
                    edge->PlayNonTouch();
            });
        }
    } else {
        return;
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

void BedCoverScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BedCoverScene> self(this);
    if (step == 1) {
        // The hand slides beside the cover; the voice, the first hint and the touch switch wait
        // until the slides are over.
        stepSequence_ = tw::Sequence(m);
        if (cover)
            stepSequence_.Append(cover->MoveIn());
        if (tamiHand)
            stepSequence_.Join(tamiHand->MoveIn(0.5f));
        stepSequence_.AppendCallback([self] {
            if (!self)
                return;
            GameSounds::RowSound("narr_clean_35");
            self->SetNonTouchSequence();
            Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
        });
    } else if (step == 2) {
        if (cover)
            GetEngine().Destroy(&cover->Owner());
        // Cleared at once, because other methods test this handle before they use the cover.
        cover = nullptr;
        GameSounds::Effect("bedroom_1_bedding_spread");
        if (parentCover)
            parentCover->SetActive(true);
        SetNonTouchSequence();
    } else if (step == 3) {
        // The praise and the effect come after 1 s, the return to the hub after 4 s.
        stepSequence_ = tw::Sequence(m)
                            .AppendInterval(1)
                            .AppendCallback([self] {
                                GameSounds::RowSound("bedroom_1_tami_praise");
                                GameSounds::RowSound("bedroom_1_particle_05");
                                if (self && self->particles.size() > 1)
                                    activity_kit::CopyAt(self->particles[1], {0, 0, 0});
                            })
                            .AppendInterval(3)
                            .AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    }
}

// A corner must set isDone before it calls this. The step test keeps the finish from starting
// twice, and null entries do not hold it up.
void BedCoverScene::CheckDone() {
    if (nStep != 2)
        return;
    for (const auto& edge : listEdge)
        if (edge && !edge->isDone)
            return;
    SetStep(3);
}

void BedCoverScene::ShowGuide() {
    if (!spriteGuide)
        return;
    spriteGuide->Owner().SetActive(true);
    // The old blink ends before the colour is reset, or it would go on writing alpha beside the
    // new one. From 1 the alpha falls to 0 in 0.5 s and returns in 0.5 s, until HideGuide kills
    // the endless loop.
    guideBlink_.Kill();
    spriteGuide->SetColor({1, 1, 1, 1});
    engine::Ref<engine::SpriteRenderer> sprite = spriteGuide;
    guideBlink_ =
        tw::ToAlpha(
            GetEngine().Tweens(), [sprite] { return sprite ? sprite->GetColor() : engine::Color{}; },
            [sprite](engine::Color c) {
                if (sprite)
                    sprite->SetColor(c);
            },
            0, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void BedCoverScene::HideGuide() {
    guideBlink_.Kill();
    if (spriteGuide)
        spriteGuide->Owner().SetActive(false);
}

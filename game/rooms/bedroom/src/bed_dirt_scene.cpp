/*
 * Leads the duvet scene through two steps. Once the fade is over, step 1 slides in the beater and
 * the hand and then lets the player start; the cover itself calls for step 2 when the dust is
 * gone, and that step clears the beater away, plays the ending and loads the next scene.
 */
#include "game/rooms/bedroom/bed_dirt_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/cloud_drift.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

void BedDirtScene::BeforeFade() {
    SceneMNG::BeforeFade();
    CloudDrift{9.5f, -9, 2.2f}.Start(*this, listCloud);
    // The beater stays off until the sequence of step 1 activates it.
    if (duster)
        duster->Inactivate(false);
}

void BedDirtScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
}

void BedDirtScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void BedDirtScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    // The base call comes first in any step, but a hint is added only while there is beating to
    // do.
    if (nStep != 1 || !duster)
        return;
    nonTouchSequence.AppendCallback([] { GameSounds::Effect("bedroom_1_dusty_guide"); })
        .Append(CommonOwn::NontouchScale(duster->Owner()))
        .AppendCallback(HintAgain());
}

void BedDirtScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    // The callbacks below can fire after the controller is gone, so they hold a Ref and test it
    // before use.
    engine::Ref<BedDirtScene> self(this);
    if (step == 1) {
        stepSequence_ = tw::Sequence(m);
        if (duster)
            stepSequence_.Append(duster->MoveIn());
        if (tamiHand)
            stepSequence_.Join(tamiHand->MoveIn(0.5f));
        // Comes after the slide, so the beater cannot be picked up while it is still moving in.
        stepSequence_.AppendCallback([self] {
            if (!self)
                return;
            GameSounds::RowSound("narr_clean_34");
            if (self->duster)
                self->duster->Activate();
            self->SetNonTouchSequence();
        });
    } else if (step == 2) {
        if (duster)
            duster->Inactivate(true);
        stepSequence_ = tw::Sequence(m).AppendInterval(1).AppendCallback([self] {
            if (self && self->duster)
                self->duster->MoveOut();
        });
        // MoveOut is started from a callback, so its length does not delay this sequence. The
        // beater leaves at 1 second, the burst comes at 2 and the next scene loads at 5.
        stepSequence_.AppendInterval(1)
            .AppendCallback([self] {
                GameSounds::RowSound("bedroom_1_particle_03");
                if (self && self->particles.size() > 1)
                    activity_kit::CopyAt(self->particles[1], {0, 0.8f, 0});
            })
            .AppendInterval(3)
            .AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
    }
}

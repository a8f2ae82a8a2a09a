/*
 * Leads the dog house through three steps: pulling off the webs, wiping the wall, and a finish
 * that loads the next scene. SetStep starts them: the end of the fade asks for step 1, the duster
 * for step 2 and the towel for step 3. The first two are tween sequences that slide a tool in and
 * make it touchable once it has arrived.
 */
#include "game/rooms/garden/dog_in_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/garden/dog_in_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

void DogInScene::BeforeFade() {
    SceneMNG::BeforeFade();
    if (duster)
        duster->Inactivate(false);
}

void DogInScene::AfterFade() {
    SceneMNG::AfterFade();
    if (web)
        web->SetActive(true);
    SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentName);
}

void DogInScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// The base call comes first because the hint is appended to nonTouchSequence. The hint belongs to
// the tool of the current step; without that tool nothing is added.
void DogInScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    engine::Object* tool = nullptr;
    if (nStep == 1 && duster) {
        nonTouchSequence.AppendCallback([] { GameSounds::RowSound("yard_1_brush_guide"); });
        tool = &duster->Owner();
    } else if (nStep == 2 && cloth) {
        nonTouchSequence.AppendCallback([] { GameSounds::RowSound("yard_1_towel_guide"); });
        tool = &cloth->Owner();
    } else {
        return;  // the finish only waits
    }
    nonTouchSequence.Append(CommonOwn::NontouchScale(*tool));
    nonTouchSequence.AppendCallback(HintAgain());
}

// Step 1 is accepted from any state, 2 only from 1, and 3 only from 2. The duster asks for step 2
// again at each event past its count, and such a request ends here because nStep is no longer 1.
void DogInScene::SetStep(int step) {
    // A late stage event or a second clean report must not run a step twice.
    if ((step == 2 && nStep != 1) || (step == 3 && nStep != 2)) {
        engine::LogInfo("DogInScene: step " + std::to_string(step) + " asked for from step " +
                        std::to_string(nStep));
        return;
    }
    SceneMNG::SetStep(step);
    if (step == 1)
        stepSequence_ = WebStep();
    else if (step == 2)
        stepSequence_ = WallStep();
    else if (step == 3)
        stepSequence_ = FinishStep();
}

// Empty references count as gone, and an empty list gives true. The duster uses this to end step 1
// when a layout has too few webs to reach kStageEvents.
bool DogInScene::AllWebsGone() const {
    for (const auto& each : listWeb)
        if (each && !each->IsGone())
            return false;
    return true;
}

engine::Tween DogInScene::WebStep() {
    engine::Ref<DogInScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (duster)
        seq.Append(duster->MoveIn());
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->duster)
            self->duster->Activate();
        GameSounds::Narration("narr_clean_47");
        self->SetNonTouchSequence();
    });
    return seq;
}

// Whatever stands before the sequence happens at once: the tools stop taking touches and the
// spiders start to climb. The first interval of 1 second equals the length of the climb in
// DogInSpider::MoveOut, so the duster leaves after it.
engine::Tween DogInScene::WallStep() {
    engine::Ref<DogInScene> self(this);
    if (cloth)
        cloth->Inactivate(false);
    if (duster)
        duster->Inactivate(true);
    GameSounds::RowSound("yard_1_spider_disappear");
    for (const auto& spider : listSpider)
        if (spider)
            spider->MoveOut();
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(1);
    if (duster)
        seq.Append(duster->MoveOut());
    seq.AppendInterval(0.5f);
    if (cloth)
        seq.Append(cloth->MoveIn());
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->cloth)
            self->cloth->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween DogInScene::FinishStep() {
    engine::Ref<DogInScene> self(this);
    if (cloth)
        cloth->Inactivate(true);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    if (cloth)
        seq.Append(cloth->MoveOut());
    seq.AppendInterval(0.5f);
    // With fewer than two effects an empty reference is passed, so the list is not read past its
    // end.
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate(
                "", "yard_1_particle_01",
                self->particles.size() > 1 ? self->particles[1] : engine::Ref<engine::Object>{});
    });
    seq.AppendInterval(3.4f);
    seq.AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
    return seq;
}

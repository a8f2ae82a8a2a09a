/*
 * Leads the ironing activity through two steps. The fade's end starts step 1, in which the iron
 * slides in and receives the first cloth; after each finished cloth the iron calls ChangeCloth,
 * which swaps in the next one or goes on to step 2. Step 2 takes the iron away, shows the final
 * effect and loads the next scene. Steps and cloth changes are tween sequences kept in
 * stepSequence_, and their callbacks test the scene reference before they use its members.
 */
#include "game/rooms/bedroom/iron_scene.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/paint_masks.h"
#include "game/rooms/bedroom/iron_object.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

void IronScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void IronScene::OnBackButtonPressed(const std::string& scene) {
    // Reported before the base class handles the button and the scene may be left.
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void IronScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    // The spoken guide and the scaling iron belong to step 1; in other steps the sequence gets
    // just the callback below.
    if (nStep == 1 && iron) {
        nonTouchSequence.AppendCallback([] { GameSounds::RowSound("bedroom_3_iron_guide"); });
        nonTouchSequence.Append(CommonOwn::NontouchScale(iron->Owner()));
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

// A step other than 1 or 2 reaches the base class but starts no sequence here.
void IronScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    if (step == 1)
        stepSequence_ = IroningStep();
    else if (step == 2)
        stepSequence_ = FinishStep();
}

engine::Tween IronScene::IroningStep() {
    engine::Ref<IronScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (iron)
        seq.Append(iron->MoveIn());
    // Runs after the slide in, so the iron cannot be used while it is still moving to its place.
    seq.AppendCallback([self] {
        if (!self)
            return;
        GameSounds::RowSound("narr_clean_36");
        if (self->iron) {
            // Set before Activate, since strokes and the clear check both go to this cloth.
            if (!self->listCloth.empty())
                self->iron->cloth = self->listCloth.front();
            self->iron->Activate();
        }
        Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween IronScene::FinishStep() {
    engine::Ref<IronScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (iron)
        seq.Append(iron->MoveOut());
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        GameSounds::RowSound("bedroom_3_particle_02");
        if (self && self->particles.size() > 1)
            activity_kit::CopyAt(self->particles[1], {0, 0, 0});
    });
    seq.AppendInterval(3);
    // The activity goes on in the closet: no hand-over values, no play time here.
    seq.AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
    return seq;
}

// Counts the finished cloth first, so the count is also the index of the next one. If kClothes is
// 3 and the count starts at 0, the first two calls bring in clothes 1 and 2, and the third starts
// step 2.
void IronScene::ChangeCloth() {
    ++countDone;
    if (countDone > kClothes - 1) {
        SetStep(2);
        return;
    }
    engine::Ref<IronScene> self(this);
    const size_t next = static_cast<size_t>(countDone);
    // Taken now, because the iron's cloth is replaced by a callback further on in the sequence.
    engine::Ref<IronCloth> done = iron ? iron->cloth : engine::Ref<IronCloth>{};
    // A list that is too short gives an empty reference, and the slide in is then left out.
    engine::Ref<IronCloth> coming = next < listCloth.size() ? listCloth[next] : engine::Ref<IronCloth>{};
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (done)
        seq.Append(done->MoveOut());
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self, coming] {
        if (self && self->iron)
            self->iron->cloth = coming;
    });
    if (coming)
        seq.Append(coming->MoveIn());
    // The iron becomes usable again once the new cloth has arrived, and its check starts anew.
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->iron)
            self->iron->Activate();
        self->SetNonTouchSequence();
    });
    stepSequence_ = seq;
}

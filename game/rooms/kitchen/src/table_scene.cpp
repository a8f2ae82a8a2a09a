/*
 * Runs the table scene as a chain of steps: SetState records the step, drops the running hint and
 * stores the tween sequence that the matching step function builds. AfterFade enters the first
 * step, and touch stays off until that step's sequence switches the dish inputs on. From then on a
 * routine polls the stain and crumbs and moves to Finish by itself, alongside the steps. Sequence
 * callbacks that use the scene hold a Ref to it and return early once it is gone.
 */
#include "game/rooms/kitchen/table_scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/kitchen/table_cloth.h"
#include "game/rooms/kitchen/table_dish.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using Norvu::Module::Analytics::AnalyticsManager;

void TableScene::BeforeFade() {
    SceneMNG::BeforeFade();
    SetInputsInactivate();
}

void TableScene::SetInputsInactivate() {
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(false);
}

void TableScene::AfterFade() {
    SceneMNG::AfterFade();
    AnalyticsManager::Instance().ContentsClick(kContentKey);
    SetState(State::TableObject);
}

void TableScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void TableScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// A hint can be cut off between its BringForward and PutBack callbacks, which would leave the dish
// drawn in front, so the order is put back here. The handle is set when the hint is built and
// cleared only here, so PutBack also runs for a dish not yet raised or already put back.
void TableScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if (nontouchSorting) {
        nontouchSorting->PutBack();
        nontouchSorting = {};
    }
}

void TableScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    switch (state) {
        case State::TableObject: {
            const auto dish = CommonOwn::GetRandomOne(listTransformTableObject);
            // Two separate tests: there may be no pick at all, and the entry picked may refer to
            // an object that is gone.
            if (dish && *dish) {
                engine::Ref<SortingOrderObject> sorting((*dish)->GetComponent<SortingOrderObject>());
                nontouchSorting = sorting;
                nonTouchSequence.AppendCallback([sorting] {
                    Effect("kitchen_3_tools_guide");
                    if (sorting)
                        sorting->BringForward();
                });
                nonTouchSequence.Append(CommonOwn::NontouchScale(**dish));
                nonTouchSequence.AppendCallback([sorting] {
                    if (sorting)
                        sorting->PutBack();
                });
            }
            break;
        }
        case State::Cloth1:
        case State::Wash:
        case State::Cloth2:
            nonTouchSequence.AppendCallback([] { Effect("kitchen_3_towel_guide"); });
            if (cloth)
                nonTouchSequence.Append(CommonOwn::NontouchScale(cloth->Owner()));
            break;
        case State::Finish:
            break;
        default:
            throw std::out_of_range("state");
    }
    // Added after the switch, so it follows whichever hint was chosen; in Finish it is the only
    // thing this method appends.
    nonTouchSequence.AppendCallback(HintAgain());
}

// Acts only while the towel is still the hand's child, so repeated calls do nothing. During Cloth1
// the step's sequence is killed first, because its last callback would otherwise detach the towel
// again and arm the hint later.
void TableScene::TakeTowelFromHand() {
    if (!cloth || !objectTamiHand || cloth->Owner().Parent() != objectTamiHand.Get())
        return;
    if (state == State::Cloth1)
        stepSequence_.Kill(false);
    cloth->Owner().SetParent(nullptr, true);
}

// Null entries count as cleared, and an empty list gives true, so a table without crumbs waits for
// the stain alone.
bool TableScene::AllCrumbsClear() const {
    return std::all_of(listObstacle.begin(), listObstacle.end(),
                       [](const engine::Ref<TableObstacle>& crumb) { return !crumb || crumb->isClear; });
}

// Tests once a second, so if the last crumb goes 3.2 s after the start, Finish follows at about 4
// s. It does not look at the current step: both conditions holding is enough to leave any of them.
engine::Routine TableScene::CCheckClear() {
    co_await engine::WaitSeconds(1);
    while (!_isStainClear || !AllCrumbsClear())
        co_await engine::WaitSeconds(1);
    SetState(State::Finish);
}

// The value is checked before anything changes, so a bad one throws with the old step and its hint
// intact.
void TableScene::SetState(State st) {
    switch (st) {
        case State::TableObject:
        case State::Cloth1:
        case State::Wash:
        case State::Cloth2:
        case State::Finish:
            break;
        default:
            throw std::out_of_range("st");
    }
    // Written before the step is built, because SetNonTouchSequence picks its hint from this
    // field.
    state = st;
    KillNonTouchSequence();
    switch (st) {
        case State::TableObject:
            stepSequence_ = DishesStep();
            return;
        case State::Cloth1:
            stepSequence_ = Cloth1Step();
            return;
        case State::Wash:
            stepSequence_ = WashStep();
            return;
        case State::Cloth2:
            stepSequence_ = Cloth2Step();
            return;
        case State::Finish:
            stepSequence_ = FinishStep();
            return;
    }
}

engine::Tween TableScene::DishesStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TableScene> self(this);
    engine::Tween seq = tw::Sequence(m).AppendInterval(1);
    if (tray)
        seq.Append(tray->Show());
    seq.AppendCallback([self] {
        if (!self)
            return;
        GameSounds::Narration("narr_clean_22");
        self->StartRoutine(self->CCheckClear());
        // Bounded by both the list size and kDishes: inputs from index kDishes on stay off, and a
        // null entry still uses up its index.
        for (size_t i = 0; i < self->inputs.size() && i < static_cast<size_t>(kDishes); ++i)
            if (self->inputs[i])
                self->inputs[i]->SetEnabled(true);
        if (self->tray)
            if (auto* sprite = self->tray->Owner().GetComponent<engine::SpriteRenderer>())
                sprite->SetSortingOrder(1);
        // Armed before the empty check, so that SetState kills this hint when the scene moves
        // straight on to Cloth1.
        self->SetNonTouchSequence();
        if (self->listTransformTableObject.empty())
            self->SetState(State::Cloth1);  // nothing to carry: straight on to the wipe
    });
    return seq;
}

// With a tray, the towel sound comes after 1 s of waiting, the 0.7 s slide and another 1 s, about
// 2.7 s in. The hint is armed only once the hand has arrived.
engine::Tween TableScene::Cloth1Step() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TableScene> self(this);
    engine::Tween seq = tw::Sequence(m).AppendInterval(1);
    if (tray)
        seq.Append(tray->Hide());
    seq.AppendInterval(1);
    seq.AppendCallback([] { Effect("kitchen_3_towel_appear"); });
    if (objectTamiHand)
        seq.Append(CommonOwn::Move(*objectTamiHand, kHandTarget, false, 1, 10));
    seq.AppendCallback([self] {
        if (!self)
            return;
        // Frees the towel if nobody took it from the hand during the move; TakeTowelFromHand
        // covers the earlier case.
        if (self->cloth)
            self->cloth->Owner().SetParent(nullptr, true);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween TableScene::WashStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TableScene> self(this);
    // Runs at once, while the sequence is still being built, so the towel is handed its wash place
    // before the 0.5 s wait begins.
    if (cloth)
        cloth->FinishCloth(kWashPlace);
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.5f);
    seq.AppendCallback([] { Effect("kitchen_3_bowl_appear"); });
    if (cloth)
        seq.Append(tw::Move(m, cloth->Owner(), kWashPlace, 0.5f));
    // Joined to the towel's move, so both start at 0.5 s and the next callback waits for the
    // longer of the two.
    if (bucket)
        seq.Join(tw::MoveX(m, bucket->Owner(), kBucketIn, CommonOwn::HORIZONTAL_MOVE_TIME)
                     .SetEase(engine::Ease::OutBack));
    seq.AppendCallback([self] {
        if (!self)
            return;
        Effect("kitchen_3_towel_fall");
        if (self->cloth && self->cloth->anim)
            self->cloth->anim->SetAnimation(0, "in", false);
        if (self->bucket)
            for (const auto& part : {self->bucket->anim, self->bucket->back})
                if (part)
                    part->SetAnimation(0, "in", false);
    });
    // Inserted times count from the start of the sequence, not from the previous step. The towel
    // lands at 1.0 s, so this comes half a second later; the bucket's slide must end before 1.5 s
    // for "in" to start ahead of "dirty".
    seq.InsertCallback(1.5f, [self] {
        if (!self)
            return;
        if (self->cloth)
            self->cloth->DetachDirt();
        if (self->bucket)
            for (const auto& part : {self->bucket->anim, self->bucket->back})
                if (part)
                    part->SetAnimation(0, "dirty", true);
    });
    // The towel takes touch again only here, at 3 s, and the hint is armed at the same moment.
    seq.InsertCallback(3.0f, [self] {
        if (!self)
            return;
        if (self->cloth) {
            if (self->cloth->anim)
                self->cloth->anim->SetAnimation(0, "idle_02", false);
            self->cloth->EnableUserInput();
        }
        self->SetNonTouchSequence();
    });
    return seq;
}

// Has no opening wait: the bucket leaves at once, and the towel becomes usable half a second after
// it is out.
engine::Tween TableScene::Cloth2Step() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TableScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([] { Effect("kitchen_3_bowl_disappear"); });
    if (bucket)
        seq.Append(tw::MoveX(m, bucket->Owner(), kBucketOut, CommonOwn::HORIZONTAL_MOVE_TIME)
                       .SetEase(engine::Ease::InBack));
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        self->SetNonTouchSequence();
        if (self->cloth)
            self->cloth->SetIdle01();
    });
    return seq;
}

// Arms no hint, so the one SetState killed is not replaced. The towel is released while the
// sequence is being built, ahead of the Hide tween that moves it.
engine::Tween TableScene::FinishStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TableScene> self(this);
    if (cloth) {
        // The towel may still be held: let go before it leaves.
        cloth->Inactivate(true);
        cloth->FinishCloth({0, 0, 0});
    }
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.5f);
    seq.AppendCallback([] { Effect("kitchen_3_towel_disappear"); });
    if (cloth)
        seq.Append(cloth->Hide());
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate("kitchen_3_tami_praise", "kitchen_3_particle_02", self->particleFull);
    });
    // Leaves the celebration 3.5 s on screen before the activity is cleared.
    seq.AppendInterval(3.5f);
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}

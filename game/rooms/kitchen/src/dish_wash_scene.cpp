/*
 * Drives the washing as a chain of tween sequences, each started by the end of the one before or
 * by the dish reporting itself clean. The first step brings in dish and sponge; BubbleDone then
 * starts a rinse, and the rinse ends by moving on to the next dish. The last dish goes through the
 * spin step, where the sponge is fixed to a pivot, and after its rinse the finish loads the next
 * scene. _countWash is the index of the current dish throughout, and hints run only while the
 * child can scrub.
 */
#include "game/rooms/kitchen/dish_wash_scene.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/rooms/kitchen/dish_wash_dish.h"
#include "game/rooms/kitchen/dish_wash_sponge.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using engine::Vec3;
using GameSounds::Effect;
using Norvu::Module::Analytics::AnalyticsManager;

void DishWashScene::AfterFade() {
    SceneMNG::AfterFade();
    AnalyticsManager::Instance().ContentsClick(kContentKey);
    SetState(State::DishWashCommon);
}

void DishWashScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void DishWashScene::KillNonTouchSequence() {
    // A killed hint never reaches its own callback that hides the arrow, so it is hidden here.
    // Only the spin hint shows it.
    SceneMNG::KillNonTouchSequence();
    if (_state == State::DishWashSpin && arrowNontouch)
        arrowNontouch->SetActive(false);
}

void DishWashScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    // The callbacks hold this reference instead of a bare pointer and test it, because the
    // sequence may fire after the scene object is gone.
    engine::Ref<DishWashScene> self(this);
    switch (_state) {
        case State::DishWashCommon:
            nonTouchSequence.AppendCallback([] { Effect("kitchen_1_sponge_guide"); });
            if (sponge)
                nonTouchSequence.Append(CommonOwn::NontouchScale(sponge->Owner()));
            break;
        case State::DishWashSpin:
            // Without an arrow there is nothing to show, but the break still leads to the
            // re-arming at the end.
            if (!arrowNontouch)
                break;
            nonTouchSequence.AppendCallback([self] {
                GameSounds::RowSound("bedroom_1_edge_guide");
                if (self && self->arrowNontouch) {
                    self->arrowNontouch->SetActive(true);
                    // Each repeat starts from angle 0, then sweeps 180 degrees clockwise in 1.8 s.
                    // Without the reset the next hint would begin where the last one stopped.
                    self->arrowNontouch->SetLocalEuler({0, 0, 0});
                }
            });
            nonTouchSequence.Append(tw::LocalRotateZ(GetEngine().Tweens(), *arrowNontouch, -180, 1.8f,
                                                     engine::RotateMode::FullTurns));
            nonTouchSequence.AppendCallback([self] {
                if (self && self->arrowNontouch)
                    self->arrowNontouch->SetActive(false);
            });
            break;
        case State::Finish:
            // Leaves before HintAgain is appended, so no hint repeats during the finish.
            return;
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

// A list passes when it has at least kDishes entries and none is null. With four dishes, a list of
// four with one null is logged as 3 of 4. Both lists are checked even if the first fails, so one
// run reports everything.
bool DishWashScene::CheckAuthoredLists() const {
    auto count = [](const auto& list) {
        int n = 0;
        for (const auto& entry : list)
            n += entry ? 1 : 0;
        return n;
    };
    bool complete = true;
    auto check = [&complete](const char* name, size_t size, int alive) {
        if (size >= static_cast<size_t>(kDishes) && alive == static_cast<int>(size))
            return;
        engine::LogError(std::string("DishWashScene: ") + name + " holds " + std::to_string(alive) +
                         " of the " + std::to_string(kDishes) + " entries the dishes need");
        complete = false;
    };
    check("listDish", listDish.size(), count(listDish));
    check("particlesWashDone", particlesWashDone.size(), count(particlesWashDone));
    return complete;
}

// Null stands both for an index out of range and for an empty entry, so callers need a single
// test.
DishWashing* DishWashScene::Dish(int index) const {
    if (index < 0 || index >= static_cast<int>(listDish.size()))
        return nullptr;
    return listDish[static_cast<size_t>(index)].Get();
}

DishWashMask* DishWashScene::MaskOf(int index) const {
    DishWashing* dish = Dish(index);
    return dish != nullptr ? dish->mask.Get() : nullptr;
}

void DishWashScene::SetState(State state) {
    // Set before the kill below, which therefore already sees the new state. On the way from spin
    // to finish the arrow is not hidden here but earlier, by BubbleDone, while the state is still
    // spin.
    _state = state;
    KillNonTouchSequence();
    switch (state) {
        case State::DishWashCommon:
            stepSequence_ = CommonStep();
            return;
        case State::DishWashSpin:
            stepSequence_ = SpinStep();
            return;
        case State::Finish:
            stepSequence_ = FinishStep();
            return;
    }
    // Reached only by a value outside the enum, as each named state returns above.
    throw std::out_of_range("state");
}

// Moves the hand and the dish together by kRiseDistance, up or down. The end heights are read when
// this is called, not when the tween plays, so both must already stand where the move will begin.
// Rising overshoots and settles; sinking pulls back a little before it goes.
engine::Tween DishWashScene::Carry(int index, bool rise) {
    engine::TweenManager& m = GetEngine().Tweens();
    const float by = rise ? kRiseDistance : -kRiseDistance;
    const engine::Ease ease = rise ? engine::Ease::OutBack : engine::Ease::InBack;
    engine::Tween seq = tw::Sequence(m);
    // Gives the joins below a step to run alongside, and keeps the length the same when hand and
    // dish are both missing.
    seq.Append(tw::Interval(m, CommonOwn::VERTICAL_MOVE_TIME));
    for (engine::Object* object : {tamiHand.Get(), Dish(index) ? &Dish(index)->Owner() : nullptr})
        if (object != nullptr)
            seq.Join(tw::MoveY(m, *object, object->Position().y + by, CommonOwn::VERTICAL_MOVE_TIME)
                         .SetEase(ease));
    return seq;
}

engine::Tween DishWashScene::CommonStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<DishWashScene> self(this);
    if (sponge)
        sponge->Inactivate();
    if (DishWashing* dish = Dish(0)) {
        dish->Owner().SetActive(true);
        // The sponge works on one mask at a time, so it gets the dish's own before it is
        // activated.
        if (sponge)
            sponge->mask = dish->mask;
    }
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([] { Effect("kitchen_1_dish_appear"); });
    seq.Append(Carry(0, true));
    seq.AppendCallback([] { GameSounds::Narration("narr_clean_23"); });
    seq.AppendInterval(0.7f);
    seq.AppendCallback([] { Effect("kitchen_1_sponge_appear"); });
    if (sponge)
        seq.Append(CommonOwn::InOutHorizontal(sponge->Owner(), true, kSlideInDistance,
                                              CommonOwn::HORIZONTAL_MOVE_TIME));
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->Dish(0) == nullptr) {
            self->BubbleDone();  // nothing to scrub: the chain goes on
            return;
        }
        if (self->sponge)
            self->sponge->Activate();
        // The hint is armed only now that dish and sponge are in place and the child can act.
        self->SetNonTouchSequence();
    });
    return seq;
}

// The last dish is scrubbed in a circle. The sponge first moves to kAbovePivot over the pivot and
// is only then made its child, so that turning the pivot carries it round at that distance.
engine::Tween DishWashScene::SpinStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<DishWashScene> self(this);
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.5f);
    seq.AppendCallback([] { Effect("kitchen_1_sponge_stick"); });
    if (sponge && pivotPosition)
        seq.Append(tw::Move(m, sponge->Owner(), pivotPosition->Position() + kAbovePivot,
                            CommonOwn::VERTICAL_MOVE_TIME));
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (!self || !self->sponge)
            return;
        Sponge& tool = *self->sponge;
        if (self->pivotPosition)
            tool.Owner().SetParent(self->pivotPosition.Get(), true);
        // The new phase is set before Activate, so the sponge never takes input in its
        // free-scrubbing mode here.
        tool.SetNewPhase();
        Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
        if (self->Dish(self->_countWash) == nullptr) {
            self->BubbleDone();
            return;
        }
        tool.mask = self->MaskOf(self->_countWash);
        tool.Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

// The celebration starts after 0.5 s and the next scene loads 3.5 s later, 4 s in all.
engine::Tween DishWashScene::FinishStep() {
    engine::Ref<DishWashScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate("", "kitchen_1_particle_06", self->particleSceneDone);
    });
    seq.AppendInterval(3.5f);
    seq.AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
    return seq;
}

// Called by the dish's polling routine when it is clean, or directly by a step that finds no dish.
// The sponge loses its mask and its input first, because the rinse moves it by itself and a child
// still holding it would pull against that.
void DishWashScene::BubbleDone() {
    KillNonTouchSequence();
    if (sponge) {
        sponge->mask = {};
        sponge->Inactivate();
    }
    stepSequence_ = Rinse();
}

engine::Tween DishWashScene::Rinse() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<DishWashScene> self(this);
    // Copied so that the callbacks keep to this dish, whatever _countWash becomes later.
    const int index = _countWash;
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.5f);
    // With four dishes, after dishes 0 to 2 the sponge waits at its rest, and after dish 3 it
    // slides out for good. In the first case the water starts 1.5 s in: 0.5 s pause, 0.5 s move,
    // 0.5 s pause.
    if (sponge && index < kDishes - 1) {
        seq.AppendCallback([] { Effect("kitchen_1_sponge_put"); });
        seq.Append(tw::Move(m, sponge->Owner(), kSpongeRest, 0.5f));
    } else if (sponge) {
        seq.AppendCallback([self] {
            if (self && self->sponge)
                self->sponge->SetIdle();
        });
        seq.AppendInterval(0.5f);
        seq.AppendCallback([] { Effect("kitchen_1_sponge_disappear"); });
        if (auto* slide = sponge->Owner().GetComponent<InOutObject>())
            seq.Append(slide->MoveOut());
    }
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self, index] {
        if (!self)
            return;
        GameSounds::StopEffect(BubbleHide::kUncoverSound);
        Effect("kitchen_1_dish_wash");
        // The jet's object stays active all the time; water is turned on and off by its emission
        // rate alone.
        activity_kit::SetRate(self->particleWater, kWaterRate);
        if (self->animWaterTab)
            self->animWaterTab->SetAnimation(0, "on", true);
        if (self->animSink)
            self->animSink->SetAnimation(0, "lap", true);
        if (DishWashing* dish = self->Dish(index))
            dish->WashBubble();
        // The foam is shared by all dishes, so it goes only with the last rinse.
        if (index == kDishes - 1)
            self->StopBubble();
    });
    seq.AppendInterval(kRinseSeconds);
    seq.AppendCallback([self, index] {
        if (!self)
            return;
        activity_kit::SetRate(self->particleWater, 0);
        if (self->animWaterTab)
            self->animWaterTab->SetAnimation(0, "idle", true);
        if (self->animSink)
            self->animSink->SetAnimation(0, "idle", true);
        if (DishWashing* dish = self->Dish(index); dish != nullptr && dish->animWash)
            dish->animWash->Owner().SetActive(false);
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self, index] {
        if (!self)
            return;
        DishWashing* dish = self->Dish(index);
        // A missing effect skips just the sparkle; the sound and the rest of the chain still run.
        if (dish != nullptr && index < static_cast<int>(self->particlesWashDone.size()))
            activity_kit::CopyAt(self->particlesWashDone[static_cast<size_t>(index)],
                                 dish->Owner().Position());
        GameSounds::RowSound("kitchen_1_particle_02");
    });
    seq.AppendInterval(2.5f);
    seq.AppendCallback([] { Effect("kitchen_1_dish_disappear"); });
    // Built now, while the dish is still up, so its end height is one kRiseDistance below the
    // scrubbing place.
    seq.Append(Carry(index, false));
    seq.AppendInterval(0.3f);
    seq.AppendCallback([self] {
        if (self)
            self->NextDish();
    });
    return seq;
}

void DishWashScene::NextDish() {
    // With four dishes, going from 2 to 3 brings up the last dish and then the spin step, while
    // going from 3 to 4 leads to the finish.
    ++_countWash;
    if (_countWash >= kDishes) {
        SetState(State::Finish);
        return;
    }
    engine::Ref<DishWashScene> self(this);
    DishWashing* dish = Dish(_countWash);
    if (dish != nullptr)
        dish->Owner().SetActive(true);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("kitchen_1_dish_appear"); });
    // Hand and new dish both stand low at this point, because the previous carry down has ended
    // before this is called.
    seq.Append(Carry(_countWash, true));
    seq.AppendCallback([self] {
        if (!self)
            return;
        // The sponge is not activated here for the last dish; the spin step does that once it sits
        // on the pivot.
        if (self->_countWash == kDishes - 1) {
            self->SetState(State::DishWashSpin);
            return;
        }
        if (self->Dish(self->_countWash) == nullptr) {
            self->BubbleDone();
            return;
        }
        if (self->sponge) {
            self->sponge->mask = self->MaskOf(self->_countWash);
            self->sponge->Activate();
        }
        self->SetNonTouchSequence();
    });
    stepSequence_ = seq;
}

void DishWashScene::StopBubble() {
    for (const auto& system : particleGlobalBubble)
        if (system)
            system->Owner().SetActive(false);
}

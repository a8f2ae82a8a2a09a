/*
 * Drives the laundry activity as a chain of steps, from sorting clothes through loading, detergent
 * and the start button to the hand-back and the next scene. SetState is the hub: it records the
 * step, drops the idle hint and stores the tween sequence returned by that step's builder. A
 * sequence animates first, then a callback hands over input and arms a hint for the current state;
 * the finishing one changes scene instead. The chain starts in AfterFade, and the last sorted
 * cloth pushes it on to Put. Callbacks hold a Ref to the scene and test it before use.
 */
#include "game/rooms/bathroom/laundry_scene.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_sorting.h"
#include "game/rooms/bathroom/laundry_stickerbar.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;

void LaundryScene::BeforeFade() {
    SceneMNG::BeforeFade();
    for (const auto& input : clothInputs)
        if (input)
            input->SetEnabled(false);
    if (!stickerbar)
        return;
    engine::Ref<LaundryScene> self(this);
    // Inputs and boxes are paired by index and the loop stops at the shorter list, so a box
    // without a listed input gets no press handler. A true argument starts the guide blinking,
    // false hides it.
    for (size_t i = 0; i < stickerInputs.size() && i < stickerbar->listSticker.size(); ++i)
        if (stickerbar->listSticker[i])
            stickerbar->listSticker[i]->actionPress = [self](bool on) {
                if (self)
                    self->SetGuideAlpha(on);
            };
}

void LaundryScene::AfterFade() {
    SceneMNG::AfterFade();
    SetState(State::Classify);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void LaundryScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// Effects are addressed by their place in the list: 0 plays when a cloth lands, 3 at the finish. A
// missing index or empty slot is logged and gives null instead of throwing.
engine::Object* LaundryScene::Particle(size_t index) const {
    if (index < particles.size() && particles[index])
        return particles[index].Get();
    engine::LogError("laundry: particles has no effect template " + std::to_string(index));
    return nullptr;
}

engine::Object* LaundryScene::UnwashedBasket() const {
    // Clean piles are left out, so in the second loading round the hint points at the basket still
    // waiting. If none is left, value_or turns the missing pick into null.
    std::vector<engine::Object*> open;
    for (const auto& basket : listBasket)
        if (basket && basket->pile && !basket->pile->isClean)
            open.push_back(&basket->Owner());
    return CommonOwn::GetRandomOne(open).value_or(nullptr);
}

void LaundryScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    engine::Object* target = nullptr;
    const char* sound = nullptr;
    switch (_state) {
        case State::Classify:
            if (listCloth.empty() || !listCloth.front())
                return;
            target = &listCloth.front()->Owner();
            sound = "bathroom_3_cloth_guide";
            break;
        case State::Put:
        case State::Put2:
            target = UnwashedBasket();
            if (target == nullptr)
                return;
            sound = "bathroom_3_basket_guide";
            break;
        case State::Powder: {
            // Box 0 is the white detergent and box 1 the coloured one, in the order BuildBar adds
            // them. Without a machine the test is false and the hint uses box 1.
            const size_t box = machine && machine->isWhite ? 0 : 1;
            if (stickerbar && box < stickerbar->listSticker.size() && stickerbar->listSticker[box])
                target = &stickerbar->listSticker[box]->Owner();
            sound = "bathroom_3_detergent_guide";
            break;
        }
        case State::Button:
            if (button && button->spriteRenderer)
                target = &button->spriteRenderer->Owner();
            sound = "bathroom_3_laundry_guide";
            break;
        case State::Finish:
            return;
        default:
            throw std::out_of_range("laundry state");
    }
    // The lambda keeps only the pointer, which works because each sound name is a string literal
    // and lives as long as the program.
    nonTouchSequence.AppendCallback([sound] { Effect(sound); });
    if (target != nullptr)
        nonTouchSequence.Append(CommonOwn::NontouchScale(*target));
    nonTouchSequence.AppendCallback(HintAgain());
}

void LaundryScene::SetState(State state) {
    if (static_cast<int>(state) < 0 || static_cast<int>(state) > static_cast<int>(State::Finish))
        throw std::out_of_range("laundry state");
    _state = state;
    // The hint belongs to the step being left. Killing it keeps it from sounding over the new
    // animation; the new step arms its own once the player can act.
    KillNonTouchSequence();
    switch (state) {
        case State::Classify:
            stepSequence_ = ClassifyStep();
            break;
        case State::Put:
            stepSequence_ = PutStep();
            break;
        case State::Powder:
            stepSequence_ = PowderStep();
            break;
        case State::Button:
            stepSequence_ = ButtonStep();
            break;
        case State::Put2:
            stepSequence_ = HandBackStep(false);
            break;
        case State::Finish:
            stepSequence_ = HandBackStep(true);
            break;
    }
}

bool LaundryScene::PutClothInBasket() {
    // TryPutCloth has already erased the placed cloth, so the front is now the next one. With six
    // clothes, the first five calls enable a collider and return false; the sixth finds the list
    // empty and returns true, which sends the scene on to Put.
    if (listCloth.empty())
        return true;
    if (listCloth.front())
        listCloth.front()->SetEnabled(true);
    return false;
}

void LaundryScene::SetGuideAlpha(bool fadeStart) {
    // The old blink goes before either branch, so two tweens never write the same alpha and a
    // hidden guide keeps none running.
    guideBlink_.Kill();
    guideBlink_ = engine::Tween();
    if (!rendererGuide)
        return;
    engine::SpriteRenderer& guide = *rendererGuide;
    guide.Owner().SetActive(fadeStart);
    if (!fadeStart)
        return;
    // The last blink may have stopped half faded. Starting opaque gives the new one its full swing
    // from alpha 1 to 0, half a second each way.
    guide.SetColor({1, 1, 1, 1});
    engine::Ref<engine::SpriteRenderer> ref(&guide);
    guideBlink_ = tw::ToAlpha(
                      GetEngine().Tweens(), [ref] { return ref ? ref->GetColor() : engine::Color{}; },
                      [ref](engine::Color c) {
                          if (ref)
                              ref->SetColor(c);
                      },
                      0, 0.5f)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Tween LaundryScene::ClassifyStep() {
    engine::Ref<LaundryScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bathroom_3_basket_appear"); });
    for (size_t i = 0; i < listBasket.size(); ++i)
        if (listBasket[i]) {
            if (i == 0)
                seq.Append(listBasket[i]->InOut(true));
            else
                seq.Join(listBasket[i]->InOut(true));
        }
    seq.AppendCallback([self] {
        if (!self)
            return;
        RowSound("narr_clean_30");
        // Every input comes on, yet only the front cloth can be picked up, because the colliders
        // of the others are still off.
        for (const auto& input : self->clothInputs)
            if (input)
                input->SetEnabled(true);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween LaundryScene::PutStep() {
    engine::Ref<LaundryScene> self(this);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m);
    // Positions go by list index, so the white basket has to be entry 0. The loop stops at two
    // because there are only two positions.
    const float xs[] = {kWhiteBasketX, kColorBasketX};
    for (size_t i = 0; i < listBasket.size() && i < 2; ++i)
        if (listBasket[i]) {
            engine::Tween move = tw::MoveX(m, listBasket[i]->Owner(), xs[i], 0.5f).SetEase(engine::Ease::OutBack);
            if (i == 0)
                seq.Append(move);
            else
                seq.Join(move);
        }
    seq.AppendCallback([self] {
        if (!self)
            return;
        // Piles are freed only after the baskets have stopped, since a press stores the pile's
        // position as the place to fly back to.
        if (self->machine)
            self->machine->Open();
        for (const auto& basket : self->listBasket)
            if (basket && basket->pile)
                basket->pile->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween LaundryScene::PowderStep() {
    engine::Ref<LaundryScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (stickerbar)
        seq.Append(stickerbar->Show());
    seq.AppendCallback([self] {
        if (!self)
            return;
        RowSound("narr_clean_31");
        for (const auto& input : self->stickerInputs)
            if (input)
                input->SetEnabled(true);
        for (const auto& basket : self->listBasket)
            if (basket && basket->pile)
                basket->pile->Inactivate(false);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween LaundryScene::ButtonStep() {
    engine::Ref<LaundryScene> self(this);
    // The machine's routine starts at once and is not part of the sequence, so the button is
    // offered after half a second whether or not the routine has ended.
    if (machine)
        machine->StartRoutine(machine->CCLoseCase());
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        Effect("bathroom_3_laundry_guide");
        if (self->button && self->button->spriteRenderer)
            CommonOwn::NontouchScale(self->button->spriteRenderer->Owner());
        self->SetNonTouchSequence();
        if (self->button)
            self->button->Activate();
        if (self->rendererGuide)
            self->rendererGuide->Owner().SetLocalPosition(kGuideAtCase);
    });
    return seq;
}

engine::Tween LaundryScene::HandBackStep(bool last) {
    engine::Ref<LaundryScene> self(this);
    engine::TweenManager& m = GetEngine().Tweens();
    // TurnOff is called now, and its tween is appended after the half-second wait. Without a
    // machine an interval of kHandBackSeconds fills the slot, so the callbacks behind it still
    // come late enough.
    engine::Tween handBack = machine ? machine->TurnOff() : tw::Interval(m, LaundryMachine::kHandBackSeconds);
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (self && self->button)
            self->button->TurnOff();
    });
    seq.Append(handBack);
    if (!last) {
        seq.AppendCallback([self] {
            if (!self)
                return;
            // Activate ignores a clean pile, so this loop frees only the load that is not washed
            // yet.
            for (const auto& basket : self->listBasket)
                if (basket && basket->pile)
                    basket->pile->Activate();
            self->SetNonTouchSequence();
        });
        return seq;
    }
    seq.AppendCallback([self] {
        RowSound("bathroom_3_particle_04");
        if (self)
            activity_kit::CopyAt(self->Particle(3), {0, 0, 0});
    });
    seq.AppendInterval(3.5f);
    seq.AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
    return seq;
}

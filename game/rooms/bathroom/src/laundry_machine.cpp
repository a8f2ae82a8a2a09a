/*
 * Drives the washing machine and its start button. A pile hops into the drum, the door closes and
 * the scene moves on to Powder; a press on the button starts the wash and, after a fixed wait,
 * asks the scene for the next state. TurnOff opens the door and returns a tween that carries the
 * clean pile back to its basket. The pile stored by PutPile links these steps: TurnOn spins it and
 * TurnOff takes it home.
 */
#include "game/rooms/bathroom/laundry_machine.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/laundry_sorting.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using GameSounds::RowSound;

void LaundryMachine::PlayAll(const char* clip) {
    for (const auto& anim : listAnimMachine)
        if (anim)
            anim->SetAnimation(0, clip, false);
}

void LaundryMachine::Open() {
    Effect("bathroom_3_laundry_open");
    PlayAll(kDoorOpen);
}

// isWhite is remembered because TurnOff needs it to choose the basket.
void LaundryMachine::PutPile(LaundryPile& pile) {
    pile.SetSortingOrder(0);
    _pileIn = &pile;
    isWhite = pile.isWhite;
    pile.isClean = true;
    PutInItem(pile.Owner());
}

void LaundryMachine::PutInItem(engine::Object& trIn) {
    // Both pile inputs go off at once, so a second pile cannot be sent in while this one is on its
    // way.
    if (LaundryScene* scene = LaundryScene::Instance())
        for (const auto& input : scene->pileInputs)
            if (input)
                input->SetEnabled(false);
    const engine::Vec3 target = Owner().Position() + engine::Vec3{0.1f, 0, 0};
    // The hop rises to 2 above the midpoint and then falls to the target: from y -2 to y 0 the
    // midpoint is -1 and the turning point is y 1.
    const engine::Vec3 mid = (target + trIn.Position()) * 0.5f;
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<LaundryMachine> self(this);
    engine::Ref<engine::Object> pile(&trIn);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([] { Effect("bathroom_3_laundry"); });
    seq.Append(tw::MoveX(m, trIn, mid.x, 0.2f).SetEase(engine::Ease::InQuad));
    seq.Join(tw::MoveY(m, trIn, mid.y + 2, 0.2f).SetEase(engine::Ease::OutQuad));
    seq.Join(tw::Scale(m, trIn, engine::Vec3{1, 0.9f, 1}, 0.2f));
    seq.Append(tw::MoveX(m, trIn, target.x, 0.2f).SetEase(engine::Ease::OutQuad));
    seq.Join(tw::MoveY(m, trIn, target.y, 0.2f).SetEase(engine::Ease::InQuad));
    seq.Join(tw::Scale(m, trIn, engine::Vec3{1, 0.8f, 1}, 0.2f));
    // The pile joins the machine before the machine's own scaling starts, so it is scaled along
    // with it.
    seq.AppendCallback([self, pile] {
        if (self && pile)
            pile->SetParent(&self->Owner(), true);
    });
    seq.Append(CommonOwn::Scaling(Owner(), true, 0.1f));
    seq.AppendCallback([self] {
        if (self)
            self->StartRoutine(self->CCLose());
    });
}

// Plays the current clip backwards by hand. A time scale of 0 stops the skeleton's own clock, the
// track jumps to the clip's end, and each frame takes off the elapsed time until it reaches 0.
engine::Routine LaundryMachine::WindBack(const char* sound, bool thenPowder) {
    Effect(sound);
    for (const auto& anim : listAnimMachine)
        if (anim) {
            anim->SetTimeScale(0);
            anim->SetTrackTime(0, anim->CurrentDuration(0));
        }
    co_await engine::NextFrame();
    while (true) {
        const float dt = GetEngine().Time().DeltaTime();
        // The clamp at 0 is what lets the exact comparison below succeed: a 0.5 second clip at 0.2
        // per frame goes 0.3, 0.1, 0.
        for (const auto& anim : listAnimMachine)
            if (anim)
                anim->SetTrackTime(0, std::max(anim->TrackTime(0) - dt, 0.0f));
        // The first two skeletons decide when the routine ends, and an empty entry counts as shut.
        // With fewer than two in the list it ends on the first pass; further ones are wound back
        // but not waited for.
        const bool shut = listAnimMachine.size() < 2 ||
                          ((!listAnimMachine[0] || listAnimMachine[0]->TrackTime(0) == 0) &&
                           (!listAnimMachine[1] || listAnimMachine[1]->TrackTime(0) == 0));
        if (shut)
            break;
        co_await engine::NextFrame();
    }
    if (thenPowder)
        if (LaundryScene* scene = LaundryScene::Instance())
            scene->SetState(LaundryScene::State::Powder);
}

// Closing the door leads on to the Powder state; closing the detergent case below changes no
// state.
engine::Routine LaundryMachine::CCLose() {
    return WindBack("bathroom_3_laundry_close", true);
}

engine::Routine LaundryMachine::CCLoseCase() {
    return WindBack("bathroom_3_detergent_close", false);
}

void LaundryMachine::CloseCase() {
    StartRoutine(CCLoseCase());
}

// A skeleton whose current clip is already kCaseOpen is left alone, so a repeated call does not
// restart it. The first skeleton alone decides whether the sound plays.
void LaundryMachine::OpenCase() {
    if (!listAnimMachine.empty() && listAnimMachine[0] && listAnimMachine[0]->CurrentAnimationName(0) != kCaseOpen)
        Effect("bathroom_3_detergent_open");
    for (const auto& anim : listAnimMachine)
        if (anim && anim->CurrentAnimationName(0) != kCaseOpen) {
            // WindBack leaves the time scale at 0, and without this reset the new clip would stand
            // still.
            anim->SetTimeScale(1);
            anim->SetAnimation(0, kCaseOpen, false);
        }
}

void LaundryMachine::TurnOn() {
    Effect("bathroom_3_laundry_on");
    for (const auto& anim : listAnimMachine)
        if (anim && anim->CurrentAnimationName(0) != kOn) {
            anim->SetTimeScale(1);
            anim->SetAnimation(0, kOn, false);
        }
    // Without a pile the machine still runs its clip; there is just nothing to spin.
    if (!_pileIn)
        return;
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& pile = _pileIn->Owner();
    // Each turn adds a full -360 degrees, so the pile ends at the angle it started from after
    // seven of them.
    auto turn = [&m, &pile](float seconds, engine::Ease ease) {
        return tw::RotateZ(m, pile, -360, seconds, engine::RotateMode::Add).SetEase(ease);
    };
    engine::Ref<LaundryPile> ref = _pileIn;
    _spin = tw::Sequence(m);
    _spin.Append(turn(1, engine::Ease::InSine));
    _spin.Append(turn(0.8f, engine::Ease::Linear));
    _spin.Append(turn(0.8f, engine::Ease::Linear));
    // The clothes change after three turns, 1 + 0.8 + 0.8 = 2.6 seconds in, while the pile is
    // still turning.
    _spin.AppendCallback([ref] {
        if (ref && ref->basket)
            for (const auto& cloth : ref->basket->listCloth)
                if (cloth)
                    cloth->Change();
    });
    for (int i = 0; i < 3; ++i)
        _spin.Append(turn(0.8f, engine::Ease::Linear));
    // The whole spin takes 2.6 + 2.4 + 1 = 6 seconds, which must stay within the 7 seconds
    // LaundryButton waits after starting it.
    _spin.Append(turn(1, engine::Ease::OutSine));
}

engine::Tween LaundryMachine::TurnOff() {
    for (const auto& anim : listAnimMachine)
        if (anim) {
            anim->ClearTrack(0);
            anim->SetTimeScale(1);
            anim->SetAnimation(0, kDoorOpen, false);
        }
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m).AppendInterval(1);
    seq.AppendCallback([] {
        RowSound("bathroom_3_particle_03");
        if (LaundryScene* scene = LaundryScene::Instance())
            activity_kit::CopyAt(scene->Particle(2), {0.3f, 0.4f, 0});
    });
    seq.AppendInterval(2);
    LaundryScene* scene = LaundryScene::Instance();
    const size_t index = isWhite ? 0 : 1;
    // With no pile or no basket to return to, the tween is filled up to 1 + 2 + 0.9 = 3.9 seconds,
    // so a caller chaining on it still gets a pause of that length.
    if (!_pileIn || scene == nullptr || index >= scene->listBasket.size() || !scene->listBasket[index]) {
        seq.AppendInterval(0.9f);
        return seq;
    }
    LaundryBasket& basket = *scene->listBasket[index];
    engine::Object& trIn = _pileIn->Owner();
    // Start and target are read when the tween is built, not 3 seconds later when the hop plays,
    // so pile and basket should stay put in between.
    const engine::Vec3 target = basket.Owner().Position() + engine::Vec3{0, LaundryBasket::kDrop, 0};
    const engine::Vec3 mid = (trIn.Position() + target) * 0.5f;
    engine::Ref<LaundryPile> pile = _pileIn;
    engine::Ref<LaundryBasket> home(&basket);
    // The pile changes parent and sorting group before the hop, so it already belongs to the
    // basket while it flies.
    seq.AppendCallback([pile, home] {
        if (!pile || !home)
            return;
        pile->Owner().SetParent(&home->Owner(), true);
        pile->SetSortingOrder(laundry_order::kGroupBasket);
        Effect("bathroom_3_wet_cloth");
    });
    seq.Append(tw::MoveX(m, trIn, mid.x, 0.2f).SetEase(engine::Ease::InQuad));
    seq.Join(tw::MoveY(m, trIn, mid.y + 2, 0.2f).SetEase(engine::Ease::OutQuad));
    seq.Join(tw::Scale(m, trIn, 0.9f, 0.2f));
    seq.Append(tw::MoveX(m, trIn, target.x, 0.2f).SetEase(engine::Ease::OutQuad));
    seq.Join(tw::MoveY(m, trIn, target.y, 0.2f).SetEase(engine::Ease::InQuad));
    seq.Join(tw::Scale(m, trIn, 1.0f, 0.2f));
    seq.Append(CommonOwn::Scaling(basket.Owner(), true, 0.1f));
    return seq;
}

void LaundryButton::TurnOff() {
    if (spriteRenderer && !listSprite.empty())
        spriteRenderer->SetSprite(listSprite[0]);
}

void LaundryButton::OnPressedAdditional() {
    LaundryScene* scene = LaundryScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    if (spriteRenderer && listSprite.size() > 1)
        spriteRenderer->SetSprite(listSprite[1]);
    Effect("bathroom_3_laundry_power");
    RowSound("bathroom_3_particle_02");
    if (scene != nullptr)
        activity_kit::CopyAt(scene->Particle(1), Owner().Position());
    Inactivate(false);
    // The count tells the two washes apart: the first press leads to Put2, the second to Finish.
    ++_count;
    engine::Ref<LaundryButton> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    // The scene is looked up again when the callback runs, as it may have gone since the press.
    seq.AppendCallback([] {
        if (LaundryScene* s = LaundryScene::Instance(); s != nullptr && s->machine)
            s->machine->TurnOn();
    });
    // The next state comes 0.5 + 7 = 7.5 seconds after the press, by time alone and not by a
    // signal from the machine.
    seq.AppendInterval(7);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (LaundryScene* s = LaundryScene::Instance())
            s->SetState(self->_count >= 2 ? LaundryScene::State::Finish : LaundryScene::State::Put2);
    });
}

/*
 * Handles dragging the laundry: single clothes go into the basket of their colour, and later whole
 * piles go from basket to machine. A press stores the start position, raises the draw order and
 * stops the idle hint. A release locks the item, looks at what lies under it, hands it over or
 * flies it back and unlocks it, then arms the hint again. An accepted cloth leaves the scene's
 * waiting list before its arc begins and joins the basket's list at the top; the last one moves
 * the scene to Put.
 */
#include "game/rooms/bathroom/laundry_sorting.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using Norvu::Module::Input::InputManager;

namespace {

void KillHint() {
    if (LaundryScene* scene = LaundryScene::Instance())
        scene->KillNonTouchSequence();
}

void ArmHint() {
    if (LaundryScene* scene = LaundryScene::Instance())
        scene->SetNonTouchSequence();
}

}  // namespace

// Cloth

void LaundryCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
}

void LaundryCloth::Change() {
    if (spriteRenderer && spriteWet.Valid())
        spriteRenderer->SetSprite(spriteWet);
}

void LaundryCloth::SetOrder(int order) {
    if (!spriteRenderer)
        spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer)
        spriteRenderer->SetSortingOrder(order);
}

void LaundryCloth::OnPressedAdditional() {
    // Has to be read before Move shifts the cloth to the pointer, because FlyBack returns it here.
    _posOrg = Owner().Position();
    SetOrder(laundry_order::kGroupHeld * laundry_order::kGroupSpan);
    KillHint();
    if (userInput) {
        userInput->Move(InputManager::Instance().GetInputWorldPosition());
        InputManager::Instance().SetTargetOffset({0, 0, 0});
    }
    LaundryScene* scene = LaundryScene::Instance();
    // Index 0 is white and 1 coloured, so picking up the red shirt makes basket 1 pulse between
    // its own size and 1.1.
    const size_t index = isWhite ? 0 : 1;
    if (scene != nullptr && index < scene->listBasket.size() && scene->listBasket[index]) {
        _trBasket = &scene->listBasket[index]->Owner();
        _pulse.Kill();
        _pulse = tw::Scale(GetEngine().Tweens(), *_trBasket, 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Effect("bathroom_3_cloth_select");
}

// Adds to the sequence it is given, so a wrong drop plays its reaction first and then flies. The
// cloth is activated only after landing and cannot be caught in the air.
void LaundryCloth::FlyBack(engine::Tween before) {
    engine::Ref<LaundryCloth> self(this);
    before.AppendCallback([] { Effect("bathroom_3_cloth_put"); });
    before.Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds));
    before.AppendCallback([self] {
        if (self)
            self->Activate();
    });
}

void LaundryCloth::OnReleasedAdditional() {
    _pulse.Kill();
    _pulse = engine::Tween();
    // Killing the pulse can leave the basket at, say, 1.06, so its scale is put back by hand.
    if (_trBasket)
        _trBasket->SetLocalScale({1, 1, 1});
    Inactivate(false);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object* last = collisionInner ? collisionInner->GetLast() : nullptr;
    LaundryBasket* basket = last != nullptr ? last->GetComponent<LaundryBasket>() : nullptr;
    if (last == nullptr) {
        FlyBack(tw::Sequence(m));
    } else {
        overObject = last;
        if (basket == nullptr || !basket->TryPutCloth(*this)) {
            engine::Tween seq = tw::Sequence(m);
            seq.AppendCallback([] { Effect("bathroom_3_cloth_fail"); });
            seq.Append(CommonOwn::WrongAction(Owner()));
            FlyBack(seq);
        }
    }
    ArmHint();
}

// Pile

void LaundryPile::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_collider)
        _collider = Owner().GetComponent<engine::BoxCollider2D>();
}

void LaundryPile::SetSortingOrder(int group) {
    sortingOrder = group;
    if (!basket)
        return;
    // Each cloth gets its own order within the group: three clothes get group * kGroupSpan + 1, +
    // 2 and + 3. A pile must hold fewer than kGroupSpan clothes, or its orders reach into the next
    // group.
    for (size_t i = 0; i < basket->listCloth.size(); ++i)
        if (basket->listCloth[i])
            basket->listCloth[i]->SetOrder(group * laundry_order::kGroupSpan + static_cast<int>(i) + 1);
}

void LaundryPile::Activate() {
    // A washed pile stays locked, which lets the scene activate the piles of both baskets without
    // checking.
    if (isClean)
        return;
    CommonControlObject::Activate();
    if (_collider)
        _collider->SetEnabled(true);
}

void LaundryPile::OnPressedAdditional() {
    SetSortingOrder(laundry_order::kGroupHeld);
    _posOrg = Owner().Position();
    KillHint();
    Effect("bathroom_3_laundry_select");
    Owner().SetParent(nullptr, true);
}

void LaundryPile::OnReleasedAdditional() {
    Inactivate(false);
    LaundryMachine* machine = nullptr;
    // The machine's collider sits on its contact child, so the search climbs the parents: contact
    // has no LaundryMachine, the object above it does. It stops at the first machine found or when
    // the parents run out.
    for (engine::Object* o = isOver && overObject ? overObject.Get() : nullptr; o != nullptr && machine == nullptr;
         o = o->Parent())
        machine = o->GetComponent<LaundryMachine>();
    if (machine != nullptr) {
        machine->PutPile(*this);
    } else {
        Effect("bathroom_3_laundry_put");
        engine::Ref<LaundryPile> self(this);
        CommonOwn::MoveParabola(Owner(), _posOrg, LaundryCloth::kReturnSeconds).AppendCallback([self] {
            if (!self)
                return;
            self->Activate();
            if (self->basket)
                self->Owner().SetParent(&self->basket->Owner(), true);
            // The held order is kept through the flight and given up only here, once the pile is
            // back in its basket.
            self->SetSortingOrder(laundry_order::kGroupBasket);
        });
    }
    ArmHint();
}

// Basket

void LaundryBasket::OnStart() {
    if (!_inout)
        _inout = Owner().GetComponent<InOutObject>();
}

engine::Tween LaundryBasket::InOut(bool bIn) {
    if (!_inout)
        _inout = Owner().GetComponent<InOutObject>();
    // The interval takes the place of the half-second slide in, so the caller's sequence keeps its
    // timing.
    if (!_inout)
        return tw::Interval(GetEngine().Tweens(), 0.5f);
    return bIn ? _inout->MoveIn(0.5f) : _inout->MoveOut();
}

bool LaundryBasket::TryPutCloth(LaundryCloth& cloth) {
    if (cloth.isWhite != isWhite)
        return false;
    if (LaundryScene* scene = LaundryScene::Instance()) {
        // The cloth must leave the list before PutInItem, which calls PutClothInBasket to enable
        // the new front. Were it still there, its own collider would come back on and the last
        // cloth would not be noticed.
        auto* collider = cloth.Owner().GetComponent<engine::BoxCollider2D>();
        std::erase_if(scene->listCloth, [collider](const auto& c) { return c.Get() == collider; });
        if (collider != nullptr)
            collider->SetEnabled(false);
    }
    PutInItem(cloth);
    return true;
}

void LaundryBasket::PutInItem(LaundryCloth& cloth) {
    engine::Object& trIn = cloth.Owner();
    const engine::Vec3 target = Owner().Position() + engine::Vec3{0, kDrop, 0};
    // The arc has two halves of 0.2 seconds and peaks 2 above the midpoint: from y = -1 to a
    // target at -2, the top is -1.5 + 2 = 0.5. X and y have separate tweens so that y can slow
    // towards the top and speed up on the way down.
    const engine::Vec3 mid = (target + trIn.Position()) * 0.5f;
    LaundryScene* scene = LaundryScene::Instance();
    // Asked now rather than on landing, so the next cloth can be taken while this one is in the
    // air.
    const bool last = scene != nullptr && scene->PutClothInBasket();

    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<LaundryBasket> self(this);
    engine::Ref<LaundryCloth> ref(&cloth);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([] { Effect("bathroom_3_cloth"); });
    seq.Append(tw::MoveX(m, trIn, mid.x, 0.2f).SetEase(engine::Ease::InQuad));
    seq.Join(tw::MoveY(m, trIn, mid.y + 2, 0.2f).SetEase(engine::Ease::OutQuad));
    seq.AppendCallback([self, ref] {
        // At the top of the arc the cloth joins the pile and trades its held order for the
        // basket's, so it comes down among the clothes already there.
        if (!self || !ref)
            return;
        if (self->pile)
            ref->Owner().SetParent(&self->pile->Owner(), true);
        self->listCloth.emplace_back(ref.Get());
        self->SetClothSpriteSortingOrder();
    });
    seq.Append(tw::MoveX(m, trIn, target.x, 0.2f).SetEase(engine::Ease::OutQuad));
    seq.Join(tw::MoveY(m, trIn, target.y, 0.2f).SetEase(engine::Ease::InQuad));
    seq.AppendCallback([self] {
        if (!self)
            return;
        self->SetClothSpriteColor();
        GameSounds::RowSound("bathroom_3_particle_01");
        if (LaundryScene* s = LaundryScene::Instance())
            activity_kit::CopyAt(s->Particle(0), self->Owner().Position());
    });
    seq.Append(CommonOwn::Scaling(Owner(), true, 0.1f));
    // The step changes only after the basket's own scaling has played, with every cloth landed.
    if (last)
        seq.AppendCallback([] {
            if (LaundryScene* s = LaundryScene::Instance())
                s->SetState(LaundryScene::State::Put);
        });
}

void LaundryBasket::SetClothSpriteColor() {
    const int n = static_cast<int>(listCloth.size());
    for (int i = 0; i < n; ++i) {
        // The newest cloth stays full white and each older one is a step darker: for three clothes
        // v is 1 - 2 * kGreyStep, 1 - kGreyStep and 1.
        const float v = 1 - kGreyStep * static_cast<float>(n - 1 - i);
        if (listCloth[static_cast<size_t>(i)] && listCloth[static_cast<size_t>(i)]->spriteRenderer)
            listCloth[static_cast<size_t>(i)]->spriteRenderer->SetColor({v, v, v, 1});
    }
}

void LaundryBasket::SetClothSpriteSortingOrder() {
    const int group = pile ? pile->sortingOrder : laundry_order::kGroupBasket;
    for (size_t i = 0; i < listCloth.size(); ++i)
        if (listCloth[i])
            listCloth[i]->SetOrder(group * laundry_order::kGroupSpan + static_cast<int>(i) + 1);
}

void LaundryBasket::SetPileActive(bool bActive) {
    if (!pile)
        return;
    // A clean pile still refuses Activate, so passing true does not unlock washed laundry.
    if (bActive)
        pile->Activate();
    else
        pile->Inactivate(false);
}

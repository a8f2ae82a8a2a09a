/*
 * Lets floating toys be dragged into the basket and counts them in. Pressing a toy stops its
 * flight and the idle hint; releasing it either hands it to the basket it is over or flies it back
 * to its saved position, then arms the hint. The basket gives a toy the next slot at once but
 * counts it only on landing, and the landing that makes the count equal the slots starts the
 * finish step.
 */
#include "game/rooms/bathroom/bathtub_toy.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/bathtub_scene.h"

namespace tw = engine::tween;

void BathtubToy::SetPositionOriginal() {
    _posOrg = Owner().Position();
}

void BathtubToy::StartAdditional() {
    CommonControlObject::StartAdditional();
    _renderer = Owner().GetComponent<engine::SpriteRenderer>();
}

void BathtubToy::OnPressedAdditional() {
    if (BathtubScene* scene = BathtubScene::Instance())
        scene->KillNonTouchSequence();
    // Caught in flight, it stays where the finger took it.
    seqReturn.Kill();
    seqReturn = engine::Tween();
    // The killed flight no longer sets the floating order, so the held order stays until the next
    // release.
    if (_renderer)
        _renderer->SetSortingOrder(kOrderHeld);
    GameSounds::Effect("bathroom_2_toys_select");
}

void BathtubToy::Released(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Released(input);
    BathtubScene* scene = BathtubScene::Instance();
    // A new drop starts the basket's squash from rest.
    if (scene != nullptr && scene->basket)
        scene->basket->ResetScale();
    BathtubBasket* basket = isOver && overObject ? overObject->GetComponent<BathtubBasket>() : nullptr;
    if (basket != nullptr) {
        engine::LogInfo("over");
        basket->PutItem(*this);
        if (scene != nullptr)
            std::erase_if(scene->listToy,
                          [this](const engine::Ref<BathtubToy>& toy) { return toy.Get() == this; });
        Inactivate(false);
    } else {
        GameSounds::Effect("bathroom_2_toys_put");
        engine::Ref<BathtubToy> self(this);
        seqReturn = CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds).AppendCallback([self] {
            if (self && self->_renderer)
                self->_renderer->SetSortingOrder(kOrderFloating);
        });
    }
    if (scene != nullptr)
        scene->SetNonTouchSequence();
}

// Has to run before PutItem, which reads the slot's world position: the slots are children of the
// basket, so a half-finished squash would shift them.
void BathtubBasket::ResetScale() {
    GetEngine().Tweens().KillTarget(&Owner(), false);
    Owner().SetLocalScale({1, 1, 1});
}

void BathtubBasket::PutItem(BathtubToy& bathtubToy) {
    const size_t index = static_cast<size_t>(posIndex);
    if (index >= listPosition.size() || !listPosition[index]) {
        engine::LogError("bathtub: the basket's listPosition has no slot " + std::to_string(posIndex));
        return;
    }
    const engine::Vec3 slot = listPosition[index]->Position();
    ++posIndex;
    engine::Object& toy = bathtubToy.Owner();
    // As a child of the basket the toy leaves with it in the finish step.
    toy.SetParent(&Owner(), true);
    GameSounds::Effect("bathroom_2_toys");

    engine::TweenManager& m = GetEngine().Tweens();
    // posIndex is already advanced here, so the first four toys get kOrderLow and the fifth, with
    // posIndex 5, gets kOrderHigh.
    const int order = posIndex > 4 ? kOrderHigh : kOrderLow;
    engine::Ref<BathtubToy> ref(&bathtubToy);
    auto setOrder = [ref, order] {
        if (ref && ref->_renderer)
            ref->_renderer->SetSortingOrder(order);
    };
    engine::Tween seq = tw::Sequence(m);
    float finalSeconds = kStraightSeconds;
    const engine::Vec3 from = toy.Position();
    // A toy let go below the rim hops first to the midpoint's x and kRimHeight above its y, then
    // drops into the slot; its order changes only at the top. From (3, 1) to a slot at (5, 3) the
    // midpoint is (4, 2), so the hop peaks at y 2 + kRimHeight.
    if (from.y < Owner().Position().y + kRimHeight) {
        // Over the rim first.
        const engine::Vec3 mid = (from + slot) * 0.5f;
        seq.Append(tw::MoveX(m, toy, mid.x, kHopSeconds).SetEase(engine::Ease::InQuad));
        seq.Join(tw::MoveY(m, toy, mid.y + kRimHeight, kHopSeconds).SetEase(engine::Ease::OutQuad));
        seq.AppendCallback(setOrder);
        finalSeconds = kHopSeconds;
    } else {
        setOrder();
    }
    // Opposite easings bend the path: x moves fast at first while y starts slowly.
    seq.Append(tw::MoveX(m, toy, slot.x, finalSeconds).SetEase(engine::Ease::OutQuad));
    seq.Join(tw::MoveY(m, toy, slot.y, finalSeconds).SetEase(engine::Ease::InQuad));
    engine::Ref<BathtubBasket> self(this);
    seq.AppendCallback([self, ref] {
        if (!self)
            return;
        GameSounds::RowSound("bathroom_2_particle_02");
        if (BathtubScene* scene = BathtubScene::Instance();
            scene != nullptr && scene->particles.size() > 1 && ref)
            activity_kit::CopyAt(scene->particles[1], ref->Owner().Position());
        CommonOwn::Scaling(self->Owner(), true, 0.1f);
        // Counts landings, not drops, so with several toys in the air the finish waits for the
        // last one.
        ++self->doneCount;
        if (self->doneCount == static_cast<int>(self->listPosition.size()))
            if (BathtubScene* scene = BathtubScene::Instance())
                scene->SetState(BathtubScene::State::Finish);
    });
}

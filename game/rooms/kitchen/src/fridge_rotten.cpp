/*
 * Lets the player drag spoiled food into the bin and decides when the last piece has landed. A
 * press pauses the idle hint and remembers where the food lay; a release either hands it to the
 * bin or flies it back to that spot. The bin drops the food from the scene's listRottenFood as
 * soon as it is let go, but raises its own landing count after the hop and the squash. CheckDone
 * weighs the two against each other, so the scene moves on to the Cleanser step once nothing is
 * left to drag and nothing is still in the air.
 */
#include "game/rooms/kitchen/fridge_rotten.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/fridge_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

void FridgeObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_meshRenderer)
        _meshRenderer = Owner().GetComponent<engine::SpriteRenderer>();
}

void FridgeObject::OnPressedAdditional() {
    FridgeScene* scene = FridgeScene::Instance();
    if (scene != nullptr) {
        scene->KillNonTouchSequence();
        // The step's entrance has normally raised the bin already; the call then finds the flag
        // set and yields an empty sequence with no sound.
        scene->InOutTrashBin(true);
    }
    GameSounds::Effect("kitchen_2_rots_select");
    if (_meshRenderer) {
        // Read before the raise: the return flight puts this value back, and reading it afterwards
        // would leave the food at the held order.
        _sortingOrder = _meshRenderer->SortingOrder();
        _meshRenderer->SetSortingOrder(kHeldOrder);
    }
    _posOrg = Owner().Position();
}

// The food is switched off first in both outcomes. A missed drop switches it on again when the
// flight home ends, while a food in the bin stays off.
void FridgeObject::OnReleasedAdditional() {
    Inactivate(false);
    FridgeScene* scene = FridgeScene::Instance();
    FridgeBin* bin = isOver && overObject ? overObject->GetComponent<FridgeBin>() : nullptr;
    // The touched object may be a child of the bin, so its parents are searched when it carries no
    // FridgeBin itself.
    if (bin == nullptr && isOver && overObject)
        bin = overObject->GetComponentInParent<FridgeBin>();
    if (bin != nullptr) {
        // The scene's KillNonTouchSequence reads this flag to give a hinted food its in-bin size.
        isDone = true;
        GameSounds::Effect("kitchen_2_rots_throw");
        bin->PutItem(Owner());
        return;
    }
    if (scene != nullptr)
        scene->SetNonTouchSequence();
    GameSounds::Effect("kitchen_2_rots_put");
    engine::Ref<FridgeObject> self(this);
    tw::Sequence(GetEngine().Tweens())
        .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
        .AppendCallback([self] {
            if (!self)
                return;
            if (self->_meshRenderer)
                self->_meshRenderer->SetSortingOrder(self->_sortingOrder);
            self->Activate();
        });
}

// Takes over a dropped food: removes it from the scene's list, picks the next slot, and plays the
// hop, the landing and the bin's squash. Without a slot it aims at the bin's own position, so the
// step can still end.
void FridgeBin::PutItem(engine::Object& tr) {
    // Tweens already running on the food end here, since the hop drives the same position and
    // scale.
    GetEngine().Tweens().KillTarget(&tr, true);
    FridgeScene* scene = FridgeScene::Instance();
    FridgeObject* food = tr.GetComponent<FridgeObject>();
    if (scene != nullptr && food != nullptr) {
        // Removed at the drop, not at the landing, so the hint can't pick a food that is already
        // flying.
        auto& list = scene->listRottenFood;
        list.erase(std::remove(list.begin(), list.end(), engine::Ref<FridgeObject>(food)), list.end());
    }
    Vec3 target = Owner().Position();
    engine::Ref<engine::Object> slot;
    if (_indexPut < SlotCount() && listPosition[static_cast<size_t>(_indexPut)]) {
        slot = listPosition[static_cast<size_t>(_indexPut)];
        target = slot->Position();
    } else
        engine::LogError("FridgeBin: listPosition has no slot " + std::to_string(_indexPut) +
                         "; the food lands in the bin's middle");
    // Counts drops, also those without a slot; CheckDone needs it to match the number of landings.
    _indexPut += 1;
    const Vec3 from = tr.Position();
    const Vec3 middle = (from + target) * 0.5f;

    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<FridgeBin> self(this);
    engine::Ref<engine::Object> item(&tr);
    engine::Ref<FridgeObject> rotten(food);
    // Two halves make the arc. From (0, 0) to (4, -2) the middle is (2, -1), so the top lies at y
    // = -1 + kHopHeight. The vertical move slows toward the top and speeds up after it, as in a
    // throw, and the sorting order changes between the halves so the food comes down at its in-bin
    // order.
    tw::Sequence(m)
        .Append(tw::MoveX(m, tr, middle.x, kHopSeconds).SetEase(engine::Ease::InQuad))
        .Join(tw::MoveY(m, tr, middle.y + kHopHeight, kHopSeconds).SetEase(engine::Ease::OutQuad))
        .Join(tw::Scale(m, tr, Vec3{kHopScale, kHopScale, kHopScale}, kHopSeconds))
        .AppendCallback([rotten] {
            if (rotten && rotten->_meshRenderer)
                rotten->_meshRenderer->SetSortingOrder(kInBinOrder);
        })
        .Append(tw::MoveX(m, tr, target.x, kHopSeconds).SetEase(engine::Ease::OutQuad))
        .Join(tw::MoveY(m, tr, target.y, kHopSeconds).SetEase(engine::Ease::InQuad))
        .Join(tw::Scale(m, tr, Vec3{kLandedScale, kLandedScale, kLandedScale}, kHopSeconds))
        .AppendCallback([self, item, slot] {
            if (!self || !item)
                return;
            GameSounds::RowSound("kitchen_2_particle_01");
            item->SetParent(&self->Owner(), true);
            // Another landing may be squashing the bin: the food takes its slot in the bin's own frame.
            item->SetLocalScale({kLandedScale, kLandedScale, kLandedScale});
            if (slot)
                item->SetLocalPosition(slot->LocalPosition());
            if (FridgeScene* s = FridgeScene::Instance())
                s->PutParticle(0, item->Position());
        })
        .AppendCallback([self] {
            if (!self)
                return;
            // A squash still running from an earlier landing is ended first, so the new one
            // doesn't start from a half-squashed scale.
            self->squash_.Kill(true);
            self->squash_ = CommonOwn::Scaling(self->Owner(), true, kSquash);
        })
        .AppendInterval(kSquashSeconds)
        .AppendCallback([self] {
            if (!self)
                return;
            self->_count += 1;
            self->CheckDone();
        });
}

// Runs after each landing. With three foods dropped quickly the list is empty and _indexPut is 3,
// but _count is 1 after the first landing, so the step waits until it reaches 3. Otherwise the
// hint is armed again, which the press had stopped and a drop into the bin had not restarted.
void FridgeBin::CheckDone() {
    FridgeScene* scene = FridgeScene::Instance();
    if (scene == nullptr || scene->_state != FridgeScene::State::FridgeObject)
        return;
    // With as many slots as foods this is the landing that fills the last slot; authored with
    // fewer or more, the step still ends once the last food is in.
    if (scene->listRottenFood.empty() && _count == _indexPut)
        scene->SetState(FridgeScene::State::Cleanser);
    else
        scene->SetNonTouchSequence();
}

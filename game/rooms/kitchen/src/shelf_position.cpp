/*
 * Takes a dropped item into the next free slot and plays the reaction to its landing. PutItem
 * reserves the slot, drops the item from the scene's list and starts the flight; Landed attaches
 * it and calls DoAction, which picks the reaction by kind and then asks the scene whether the
 * shelf is done. Kinds on the board go through ShelfScene::DoShelfActionAll, which comes back to
 * DoNormalAction for each board position. Running reactions are kept in reactions_ and are
 * finished before new ones start.
 */
#include "game/rooms/kitchen/shelf_position.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/shelf_item.h"
#include "game/rooms/kitchen/shelf_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {

using namespace shelf_kind;

constexpr float kDipStepSeconds = 0.07f;
constexpr float kSquash = 0.1f;
constexpr float kSquashSeconds = 0.15f;

}  // namespace

// Goes down 0.1, back, down 0.05 and back in four steps of 0.07 s, 0.28 s in all; from y 0.4 that
// is 0.3, 0.4, 0.35, 0.4. The rest height is read when the tween is made, so a dip still running
// on the object must be finished first, or the object would settle too low.
engine::Tween ShelfPosition::Dip(engine::Object& object) {
    engine::TweenManager& m = object.GetEngine().Tweens();
    const float y = object.LocalPosition().y;
    engine::Tween seq = tw::Sequence(m);
    for (const float to : {y - 0.1f, y, y - 0.05f, y})
        seq.Append(tw::LocalMoveY(m, object, to, kDipStepSeconds));
    return seq;
}

// False means the position is full or the slot object is gone; nothing has been changed then.
bool ShelfPosition::PutItem(ShelfItem& item) {
    if (IsFull())
        return false;
    const int slot = count_;
    engine::Object* slotObject = listPosition[static_cast<size_t>(slot)].Get();
    if (slotObject == nullptr)
        return false;
    item.Inactivate(false);
    const Vec3 target = slotObject->Position();
    if (ShelfScene* scene = ShelfScene::Instance()) {
        auto& items = scene->listShelfObject;
        // Removed at take-off, so the hint cannot pick an item in flight.
        items.erase(std::remove(items.begin(), items.end(), engine::Ref<engine::Object>(&item.Owner())),
                    items.end());
    }

    engine::Object* moving = &item.Owner();
    if (nType == kScoops) {
        // The hanger holds the item by its hook, so the item ends hanging below the slot.
        engine::Object& hanger = GetEngine().CreateObject("hanger");
        // Placed kHangDrop above the item, and the item keeps its world place as its child;
        // turning the hanger then swings the item about the hook.
        hanger.SetPosition(moving->Position() + Vec3{0, kHangDrop, 0});
        moving->SetParent(&hanger, true);
        moving = &hanger;
    }
    // Counted at take-off: a second item dropped during the flight gets the next slot.
    listItem.emplace_back(moving);
    ++count_;

    engine::Ref<ShelfPosition> self(this);
    engine::Ref<ShelfItem> itemRef(&item);
    engine::Ref<engine::Object> movingRef(moving);
    engine::Ref<engine::Object> slotRef(slotObject);
    // Taken from the slot, not the count at landing, so two items in flight still stack in order.
    const int order = GetSoringOrder(slot);
    tw::Sequence(GetEngine().Tweens())
        .Append(CommonOwn::MoveParabola(*moving, target, kFlightSeconds))
        .AppendCallback([self, itemRef, movingRef, slotRef, order] {
            if (self)
                self->Landed(itemRef, movingRef, slotRef.Get(), order);
        });
    return true;
}

void ShelfPosition::Landed(engine::Ref<ShelfItem> item, engine::Ref<engine::Object> moving,
                           engine::Object* slot, int order) {
    GameSounds::RowSound("kitchen_1_particle_09");
    ShelfScene* scene = ShelfScene::Instance();
    if (scene != nullptr && slot != nullptr)
        scene->PutParticle(nType, slot->Position());
    GameSounds::Effect("kitchen_1_tools_stick");
    if (item)
        item->SetSortingOrder(order);
    // Has to come before DoAction, so the item moves with the position's dip.
    if (moving)
        moving->SetParent(&Owner(), true);
    DoAction();
    if (scene != nullptr)
        scene->SetNonTouchSequence();
}

void ShelfPosition::DoAction() {
    engine::TweenManager& m = GetEngine().Tweens();
    switch (nType) {
        case kSpoons:
            GameSounds::Effect("kitchen_1_tools_spoon");
            DoNormalAction();
            break;
        // Each ladle swings for 0.15 + 0.3 + 0.3 + 0.15 = 0.9 s. Join runs the swings side by
        // side, and Append puts them after the 0.28 s dip.
        case kScoops: {
            FinishReactions();
            engine::Tween seq = tw::Sequence(m).Append(Dip(Owner()));
            seq.AppendCallback([] { GameSounds::Effect("kitchen_1_tools_scoops"); });
            engine::Tween swings = tw::Sequence(m);
            for (const auto& hanger : listItem) {
                if (!hanger)
                    continue;
                engine::Tween swing = tw::Sequence(m);
                swing.Append(tw::RotateZ(m, *hanger, -20, 0.15f))
                    .Append(tw::RotateZ(m, *hanger, 20, 0.3f))
                    .Append(tw::RotateZ(m, *hanger, -10, 0.3f))
                    .Append(tw::RotateZ(m, *hanger, 0, 0.15f));
                swings.Join(swing);
            }
            seq.Append(swings);
            Keep(seq);
            break;
        }
        case kPots:
            FinishReactions();
            for (const auto& entry : listItem)
                if (entry)
                    Keep(CommonOwn::Scaling(*entry, true, kSquash));
            break;
        case kDishes:
            GameSounds::Effect("kitchen_1_tools_dishes");
            if (ShelfScene* scene = ShelfScene::Instance())
                scene->DoShelfActionAll();
            break;
        case kBowls:
        case kSmallBowls:
            GameSounds::Effect("kitchen_1_tools_bowl");
            if (ShelfScene* scene = ShelfScene::Instance())
                scene->DoShelfActionAll();
            break;
        case kCups:
        default:
            DoNormalAction();
            break;
    }
    if (ShelfScene* scene = ShelfScene::Instance())
        scene->CheckDone();
}

void ShelfPosition::DoNormalAction() {
    FinishReactions();
    engine::TweenManager& m = GetEngine().Tweens();
    Keep(Dip(Owner()));
    for (const auto& entry : listItem)
        if (entry)
            Keep(tw::PunchScale(m, *entry, Vec3{kSquash, -kSquash, 0}, kSquashSeconds, 10, 1));
}

// Kill(true) takes each tween to its end, so Dip reads a resting height and a squash starts from
// full scale.
void ShelfPosition::FinishReactions() {
    for (const engine::Tween& tween : reactions_)
        tween.Kill(true);
    reactions_.clear();
}

// Spoons and plates overlap, so later slots draw in front: slots 0, 1, 2 get 2, 3, 4, still behind
// the spoon jar's 5.
int ShelfPosition::GetSoringOrder(int slot) const {
    return (nType == kSpoons || nType == kDishes) ? slot + 2 : 1;
}

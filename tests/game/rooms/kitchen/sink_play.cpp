/*
 * Plays dish washing, the sterilizer and the shelf through presses, moves and releases on the
 * objects of the running scenes. The gestures read scene state to decide where to go next, such as
 * the dirt still left or the items still on the tray, and they wait for input before pressing.
 * Carrying keeps the offset between finger and object, so targets are given for the object and not
 * for the pointer. The shelf part is built in layers: PlaceAll uses Place, which uses CarryTo.
 */
#include "tests/game/rooms/kitchen/sink_play.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/interactive_object.h"
#include "game/rooms/kitchen/dish_wash_dish.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/dish_wash_sponge.h"
#include "game/rooms/kitchen/shelf_item.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_button.h"
#include "game/rooms/kitchen/sterilizer_head.h"
#include "game/rooms/kitchen/sterilizer_scene.h"

namespace lumeko::testing::sink_play {
namespace {

// The dish washing scene must be up, since its instance is used without a check.
engine::Object& SpongeObject() {
    return DishWashScene::Instance()->sponge->Owner();
}

}  // namespace

void WaitForDish(ChildPlayer& child, int index) {
    ASSERT_TRUE(child.WaitUntil([index] { return DishWashScene::Instance()->_countWash == index; }));
    ASSERT_TRUE(child.WaitForInput(SpongeObject())) << "dish " << index;
}

// Dirt comes before bubbles, and entries that are gone or done are left out, so an empty result
// means nothing is left to scrub.
std::vector<engine::Vec2> Spots(const DishWashing& dish) {
    std::vector<engine::Vec2> spots;
    for (const auto& dirt : dish.listDirt)
        if (dirt)
            spots.push_back(dirt->Owner().Position().XY());
    for (const auto& bubble : dish.listBubbleHide)
        if (bubble && !bubble->isDone)
            spots.push_back(bubble->Owner().Position().XY());
    return spots;
}

void ScrubFree(ChildPlayer& child, int index) {
    DishWashing& dish = *DishWashScene::Instance()->Dish(index);
    engine::Object& sponge = SpongeObject();
    ASSERT_TRUE(child.Press(sponge));
    // Pressed 0.2 right of its centre, the sponge needs the pointer at x = 1.2 to lie on a spot at
    // x = 1.
    const engine::Vec2 grab = child.Pointer() - sponge.Position().XY();
    // The spots are read again on each pass because scrubbing removes them. The limit of 30 ends
    // the loop if a spot never clears.
    for (int tries = 0; tries < 30 && child.Holding(); ++tries) {
        const std::vector<engine::Vec2> spots = Spots(dish);
        if (spots.empty() || !child.MoveTo(spots.front() + grab))
            break;
        child.HoldSteps();
    }
    child.Release();
    EXPECT_TRUE(dish.IsClean()) << "dish " << index;
}

// At 90 degrees the cosine is 0 and the sine 1, which gives the point straight above the pivot at
// the height of kAbovePivot.
engine::Vec2 OnCircle(float degrees) {
    const engine::Vec2 pivot = DishWashScene::Instance()->pivotPosition->Position().XY();
    const float a = degrees * 3.14159265f / 180.0f;
    return pivot + engine::Vec2{std::cos(a), std::sin(a)} * DishWashScene::kAbovePivot.y;
}

void TurnOnce(ChildPlayer& child) {
    ASSERT_TRUE(child.Press(SpongeObject()));
    // From 90 down to -270 in steps of 10 makes 37 points and a full 360 degrees; falling angles
    // run clockwise.
    for (float deg = 90; deg >= -270 && child.Holding(); deg -= 10)
        child.MoveTo(OnCircle(deg));
    child.HoldSteps();
    child.Release();
}

void PlayAllDishes(ChildPlayer& child) {
    for (int i = 0; i < DishWashScene::kDishes - 1; ++i) {
        ASSERT_NO_FATAL_FAILURE(WaitForDish(child, i));
        ASSERT_NO_FATAL_FAILURE(ScrubFree(child, i));
    }
    ASSERT_NO_FATAL_FAILURE(WaitForDish(child, DishWashScene::kDishes - 1));
    // Input alone is not enough for the last dish: the circular gesture fits the sponge only once
    // it is in phase 1.
    ASSERT_TRUE(child.WaitUntil([] { return DishWashScene::Instance()->sponge->phase == 1; }));
    ASSERT_NO_FATAL_FAILURE(TurnOnce(child));
    EXPECT_TRUE(DishWashScene::Instance()->Dish(DishWashScene::kDishes - 1)->IsClean());
}

void CloseAndStartSterilizer(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return SterilizerScene::Instance() != nullptr; }));
    SterilizerScene& scene = *SterilizerScene::Instance();
    engine::Object& door = scene.animHead->Owner();
    ASSERT_TRUE(child.WaitForInput(door));
    // The pull of 1.2 falls short, so the door must take input again before the second pull of 2.5
    // shuts it.
    ASSERT_TRUE(child.Drag(door, {ChildPlayer::GrabPoint(door) + engine::Vec2{0, -1.2f}}));
    ASSERT_TRUE(child.WaitForInput(door));
    ASSERT_TRUE(child.Press(door));
    child.MoveBy({0, -2.5f});
    child.Release();
    engine::Object& button = scene.btn->Owner();
    ASSERT_TRUE(child.WaitUntil([&button] {
        return ChildPlayer::CanTouch(button) && SterilizerScene::state == SterilizerScene::State::Close;
    }));
    ASSERT_TRUE(child.Tap(button));
}

ShelfPosition* PositionOfKind(int kind) {
    for (const auto& position : ShelfScene::Instance()->listShelfPosition)
        if (position->nType == kind)
            return position.Get();
    return nullptr;
}

// Without a box collider the position's own origin is the target.
engine::Vec2 AreaCentre(const ShelfPosition& position) {
    const auto* box = position.Owner().GetComponent<engine::BoxCollider2D>();
    return position.Owner().Position().XY() + (box != nullptr ? box->Offset() : engine::Vec2{});
}

bool CarryTo(ChildPlayer& child, ShelfItem& item, engine::Vec2 to) {
    if (!child.Press(item.Owner()))
        return false;
    const engine::Vec2 grab = child.Pointer() - item.Owner().Position().XY();
    const bool moved = child.MoveTo(to + grab);
    // Holding for some steps lets the contact with the place register before the caller releases.
    child.HoldSteps();
    return moved;
}

bool Place(ChildPlayer& child, ShelfItem& item) {
    ShelfPosition* position = PositionOfKind(item.nType);
    if (position == nullptr || !CarryTo(child, item, AreaCentre(*position)))
        return false;
    // Whether the item was taken is read right after the release, before the flight, so the place
    // must enter it in its list at once. The flight is then stepped through so the next gesture
    // starts with the item at rest.
    const size_t before = position->listItem.size();
    child.Release();
    const bool taken = position->listItem.size() == before + 1;
    child.Engine().StepSeconds(kFlight);
    return taken;
}

void PlaceAll(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return ShelfScene::Instance() != nullptr; }));
    ShelfScene& scene = *ShelfScene::Instance();
    // The front item changes because a taken item leaves the list. A failed placement is fatal,
    // which keeps the loop from trying the same item for ever.
    while (!scene.listShelfObject.empty()) {
        ShelfItem* item = scene.listShelfObject.front()->GetComponent<ShelfItem>();
        ASSERT_TRUE(child.WaitForInput(item->Owner()));
        ASSERT_TRUE(Place(child, *item)) << item->Owner().Name() << " of kind " << item->nType;
    }
}

}  // namespace lumeko::testing::sink_play

/*
 * Plays the washing machine and the laundry line as touch gestures, using the live controllers to
 * find what to touch and to learn when a step has taken effect. At the machine, sorting must
 * finish before the first wash, and each wash goes through pile, detergent and button in that
 * order. At the line, clothes go from the front of each basket to the hangers in turn. Gestures
 * return false when they cannot be played, and the functions for whole scenes turn that into a
 * fatal failure.
 */
#include "tests/game/rooms/bathroom/laundry_play.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/rooms/bathroom/hanging_laundry.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/laundry_sorting.h"
#include "game/rooms/bathroom/laundry_stickerbar.h"

namespace lumeko::testing::laundry_play {
namespace {

using State = LaundryScene::State;

// Valid only while the washing machine scene is up, since the instance is dereferenced unchecked;
// PlayMachine waits for it first.
LaundryScene& Laundry() {
    return *LaundryScene::Instance();
}
LaundryBasket& Basket(bool white) {
    return *Laundry().listBasket[white ? 0 : 1];
}
engine::Vec2 Machine() {
    return Laundry().machine->Owner().Position().XY();
}

}  // namespace

bool CarryTo(ChildPlayer& child, const engine::Object& tool, engine::Vec2 world) {
    if (!child.Press(tool))
        return false;
    // Keeps the distance between finger and centre, so the centre lands on the target wherever the
    // press fell. Pressed at (1.2, 0.5) on a tool at (1, 0.5), the offset is (0.2, 0); for a
    // target of (3, 2) the finger goes to (3.2, 2).
    const engine::Vec2 grab = child.Pointer() - tool.Position().XY();
    child.MoveTo(world + grab);
    child.HoldSteps();
    child.Release();
    return true;
}

bool SortNext(ChildPlayer& child, bool intoOwnBasket) {
    LaundryCloth& cloth = *Laundry().listCloth.front()->Owner().GetComponent<LaundryCloth>();
    if (!child.WaitForInput(cloth.Owner()))
        return false;
    const bool white = intoOwnBasket ? cloth.isWhite : !cloth.isWhite;
    return CarryTo(child, cloth.Owner(), Basket(white).Owner().Position().XY() + engine::Vec2{0, 0.4f});
}

bool SortAll(ChildPlayer& child) {
    // A true result from SortNext means the gesture was played, not that the basket took the
    // cloth. The loop ends when the scene has emptied the list.
    while (!Laundry().listCloth.empty())
        if (!SortNext(child))
            return false;
    return child.WaitUntil([] { return Laundry()._state == State::Put; });
}

bool Wash(ChildPlayer& child, bool white) {
    LaundryPile& pile = *Basket(white).pile;
    // Waiting for input first matters because a pile does not take touches at all times.
    if (!child.WaitForInput(pile.Owner()) || !CarryTo(child, pile.Owner(), Machine()))
        return false;
    if (!child.WaitUntil([] { return Laundry()._state == State::Powder; })) {
        ADD_FAILURE() << "the pile never went in";
        return false;
    }
    LaundrySticker& box = *Laundry().stickerbar->listSticker[white ? 0 : 1];
    if (!child.WaitForInput(box.Owner()) || !CarryTo(child, box.Owner(), Machine()))
        return false;
    if (!child.WaitUntil([] { return Laundry()._state == State::Button; })) {
        ADD_FAILURE() << "the detergent never poured";
        return false;
    }
    // The button drops the press at once (its input goes off), so the count tells.
    LaundryButton& button = *Laundry().button;
    // Read before the tap, so that success means one more counted press, whatever the count was.
    const int before = button._count;
    child.Tap(button.Owner());
    return button._count == before + 1;
}

void PlayMachine(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return LaundryScene::Instance() != nullptr; }));
    ASSERT_TRUE(SortAll(child));
    ASSERT_TRUE(Wash(child, true));
    // The coloured pile has to wait for the state that follows the white wash.
    ASSERT_TRUE(child.WaitUntil([] { return Laundry()._state == State::Put2; }));
    ASSERT_TRUE(Wash(child, false));
}

engine::Vec2 UnderHook(const HangingHanger& hanger) {
    return (hanger.Owner().Position() + engine::Vec3{0, -HangingHanger::kClothDrop, 0}).XY();
}

bool CarryCloth(ChildPlayer& child, HangingCloth& cloth, engine::Vec2 to) {
    // Unlike CarryTo, no offset is added: the finger itself goes to the target, as the cloth hangs
    // by its grab point.
    if (!child.Press(cloth.Owner()) || !child.MoveTo(to))
        return false;
    child.HoldSteps();
    child.Release();
    return true;
}

bool HangNext(ChildPlayer& child, HangingBasket& basket, HangingHanger& hanger) {
    if (basket.listCloth.empty())
        return false;
    // The cloth is taken by reference before the gesture, because hanging it removes it from the
    // front of the list.
    HangingCloth& cloth = *basket.listCloth.front();
    return CarryCloth(child, cloth, UnderHook(hanger)) &&
           child.WaitUntil([&hanger] { return hanger.isDone; });
}

void HangAll(ChildPlayer& child) {
    HangingScene* scene = HangingScene::Instance();
    ASSERT_NE(scene, nullptr);
    // Counts on across the baskets, so no hanger is used twice: if the first basket fills hangers
    // 0 to 2, the second starts at 3.
    size_t next = 0;
    for (const auto& basket : scene->listBasket)
        while (!basket->listCloth.empty() && next < scene->listHanger.size())
            ASSERT_TRUE(HangNext(child, *basket, *scene->listHanger.at(next++)));
}

void PlayLine(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return HangingScene::Instance() != nullptr; }));
    HangingScene& line = *HangingScene::Instance();
    // Both lists are checked before front() is called on them, which is undefined on an empty
    // list.
    ASSERT_FALSE(line.listBasket.empty());
    ASSERT_FALSE(line.listBasket.front()->listCloth.empty());
    ASSERT_TRUE(child.WaitForInput(line.listBasket.front()->listCloth.front()->Owner()));
    ASSERT_NO_FATAL_FAILURE(HangAll(child));
}

}  // namespace lumeko::testing::laundry_play

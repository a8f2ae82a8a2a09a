/*
 * Plays the bathtub by touch in the order the scene asks for: dry the floor, pull the plug, carry
 * the toys to the basket. The functions keep no state of their own and look the scene up at each
 * call. The bool ones return false when a press or a wait fails, which PlayToTheLastToy turns into
 * a fatal failure.
 */
#include "tests/game/rooms/bathroom/bathtub_play.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/rooms/bathroom/bathtub_mop.h"
#include "game/rooms/bathroom/bathtub_plug.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/bathtub_toy.h"

namespace lumeko::testing::bathtub_play {
namespace {

using State = BathtubScene::State;

// The scene must be loaded, as the instance is dereferenced unchecked; PlayToTheLastToy waits for
// it first.
BathtubScene& Scene() {
    return *BathtubScene::Instance();
}

}  // namespace

BathtubPlug& Plug() {
    return *Scene().inputPlug->Owner().GetComponent<BathtubPlug>();
}

std::vector<engine::Object*> Spots(ChildPlayer& child) {
    std::vector<engine::Object*> spots;
    // A name that is not found is skipped, so a layout with 15 spots gives a list of 15 and no
    // null entries.
    for (int i = 0; i < BathtubScene::kWaterSpots; ++i)
        if (engine::Object* spot = child.Engine()->Find("water_spot_" + std::to_string(i)))
            spots.push_back(spot);
    return spots;
}

bool DryFloor(ChildPlayer& child) {
    engine::Object& mop = Scene().mop->Owner();
    if (!child.Press(mop))
        return false;
    // The press may land off the towel's centre, so the same offset is added to each target.
    // Pressed 0.2 to the right, a spot at x = 3 sends the finger to 3.2 and the towel's centre to
    // 3.
    const engine::Vec2 grab = child.Pointer() - mop.Position().XY();
    for (engine::Object* spot : Spots(child)) {
        // The towel lets go of the finger once the last spot is counted, and there is nothing left
        // to drag.
        if (!child.Holding())
            break;
        child.MoveTo(spot->Position().XY() + grab);
        child.HoldSteps();
    }
    child.Release();
    return child.WaitUntil([] { return Scene()._state == State::Drain; });
}

bool PullPlug(ChildPlayer& child, float dy) {
    if (!child.Press(Plug().Owner()))
        return false;
    // The finger stays down so that a test can look at the stretched plug; the caller releases it.
    child.MoveBy({0, dy}, 0.05f);
    return true;
}

bool WaitForToys(ChildPlayer& child) {
    // The toy list is read only after the state has reached Toy, since the second wait is not
    // evaluated when the first fails.
    return child.WaitUntil([] { return Scene()._state == State::Toy; }) &&
           child.WaitForInput(Scene().listToy.front()->Owner());
}

bool DropInBasket(ChildPlayer& child, BathtubToy& toy) {
    if (!child.Press(toy.Owner()))
        return false;
    const engine::Vec2 grab = child.Pointer() - toy.Owner().Position().XY();
    child.MoveTo(Scene().basket->Owner().Position().XY() + engine::Vec2{0, 0.3f} + grab);
    child.HoldSteps();
    child.Release();
    // True means the gesture was played, not that the toy has landed.
    return true;
}

void PlayToTheLastToy(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return BathtubScene::Instance() != nullptr; }));
    ASSERT_TRUE(DryFloor(child));
    // DryFloor returns as soon as the drain step begins, but the plug takes a finger only later.
    ASSERT_TRUE(child.WaitForInput(Plug().Owner()));
    ASSERT_TRUE(PullPlug(child, 2.0f));
    child.Release();
    ASSERT_TRUE(WaitForToys(child));
    // A toy leaves the list when it is dropped in the basket, so the front is a new toy on each
    // pass and the loop ends while the last one may still be landing.
    while (!Scene().listToy.empty()) {
        BathtubToy& toy = *Scene().listToy.front();
        ASSERT_TRUE(child.WaitForInput(toy.Owner()));
        ASSERT_TRUE(DropInBasket(child, toy)) << toy.Owner().Name();
    }
}

}  // namespace lumeko::testing::bathtub_play

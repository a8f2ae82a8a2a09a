/*
 * Plays the tree activity through the simulated finger and waits on the scene's own state between
 * gestures, so each step starts only when the scene is ready for it. Cutting leads to step 2,
 * binning the trash to step 3, and the blower then clears the leaves. Tools are held away from
 * their working point, so the tongs and blower gestures correct the finger's path by that offset.
 */
#include "tests/game/rooms/garden/tree_play.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "game/core/data_mng.h"
#include "game/rooms/garden/tree_scene.h"
#include "game/rooms/garden/tree_scissors.h"
#include "game/rooms/garden/tree_tools.h"

namespace lumeko::testing::tree_play {
namespace {

TreeScene& Scene() { return *TreeScene::Instance(); }
TreeScissors& Scissors() { return *Scene().scissors; }

engine::Object& StartMarker() {
    return *Scene().listTreeLine[static_cast<std::size_t>(DataMNG::TREE_INDEX)]->Owner().Find("start");
}

bool Taken(const engine::Ref<engine::Object>& item) {
    auto* box = item ? item->GetComponent<engine::BoxCollider2D>() : nullptr;
    return box == nullptr || !box->Enabled();
}

}  // namespace

// Keeps the finger's offset from the part: grabbed at (1, 2) with the part at (1.5, 2.5), a target
// of (4, 0) puts the pointer at (3.5, -0.5).
engine::Vec2 Aim(engine::Vec2 target, engine::Vec2 grab, const engine::Object& part) {
    return target + (grab - part.Position().XY());
}

// The resting x is the original x less the sliding distance: from 8 with a distance of 3, the bin
// is in at 5, give or take 0.01.
bool BinIn() {
    const InOutObject& slide = *Scene().bin->_inOut;
    return std::abs(Scene().bin->Owner().Position().x - (slide._posOrg.x - slide.movingDistance)) < 0.01f;
}

engine::Vec2 CurveAt(float t) { return Scissors().Curve()->PointAt(t, 500).XY(); }

void SnapScissors(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitForInput(Scissors().Owner()));
    // The snap drops the press on the way, so the carry ends early.
    ASSERT_TRUE(child.Press(Scissors().Owner()));
    child.MoveTo(StartMarker().Position().XY());
    child.HoldSteps();
    child.Release();
    ASSERT_TRUE(child.WaitUntil([] { return Scissors()._step == 1; }));
    ASSERT_TRUE(child.WaitForInput(Scissors().Owner()));
}

void CutAlong(ChildPlayer& child, float from, float to, float step) {
    ASSERT_TRUE(child.Press(Scissors().Owner()));
    // The small margin still admits a last t that rounding has pushed just past `to`.
    for (float t = from; t <= to + 1e-6f; t += step)
        if (!child.MoveTo(CurveAt(t), 0.2f))
            break;
    child.Release();
}

void CutShape(ChildPlayer& child) {
    ASSERT_NO_FATAL_FAILURE(SnapScissors(child));
    ASSERT_NO_FATAL_FAILURE(CutAlong(child, 0, 1));
    ASSERT_TRUE(child.WaitUntil([] { return Scene().nStep == 2; }));
}

void BinItem(ChildPlayer& child, const engine::Ref<engine::Object>& item) {
    TreeTongs& tongs = *Scene().tongs;
    ASSERT_TRUE(child.Press(tongs.Owner()));
    engine::Object& tip = tongs._collisionTrash->Owner();
    // Offset from tip to finger, added to each waypoint below so that the tip, not the finger,
    // follows the path.
    const engine::Vec2 grab = child.Pointer() - tip.Position().XY();
    // Copied before the item is picked up, because the way to the bin first goes straight up from
    // this spot.
    const engine::Vec2 at = item->Position().XY();
    ASSERT_TRUE(child.MoveAlong(
        {engine::Vec2{tip.Position().x, kLaneY} + grab, engine::Vec2{at.x, kLaneY} + grab, at + grab}));
    ASSERT_TRUE(child.WaitUntil([&tongs] { return tongs._isHaving; }));
    // Catches the tongs closing on a neighbouring item instead.
    ASSERT_EQ(tongs.trash.Get(), item.Get()) << "took " << tongs.trash->Name();
    // The bin's position is read only after it has slid in; read earlier, it would give a point on
    // the way.
    ASSERT_TRUE(child.WaitUntil([] { return BinIn(); }));
    const engine::Vec2 bin = Scene().bin->Owner().Position().XY() + engine::Vec2{0, 0.4f};
    ASSERT_TRUE(
        child.MoveAlong({engine::Vec2{at.x, kLaneY} + grab, engine::Vec2{bin.x, kLaneY} + grab, bin + grab}));
    child.HoldSteps();
    child.Release();
}

void BinAll(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitForInput(Scene().tongs->Owner()));
    ASSERT_TRUE(child.WaitUntil([] { return !Scene().StepSequence().IsActive(); }));
    for (const auto& item : Scene().listTrash)
        ASSERT_NO_FATAL_FAILURE(BinItem(child, item));
}

void BlowAll(ChildPlayer& child) {
    TreeAirblower& blower = *Scene().airblower;
    ASSERT_TRUE(child.WaitUntil([] { return Scene().nStep == 3 && !Scene().StepSequence().IsActive(); }));
    ASSERT_TRUE(child.Press(blower.Owner()));
    engine::Object& nozzle = blower.collisionInner->Owner();
    for (const auto& leaf : Scene().listLeafFallen) {
        // Skips leaves already taken, for instance while the nozzle passed on its way to another.
        if (Taken(leaf))
            continue;
        // The pointer and the nozzle are read afresh for each leaf, so the offset is right
        // wherever the last move ended.
        if (!child.MoveTo(Aim(leaf->Position().XY(), child.Pointer(), nozzle)))
            break;
        child.HoldSteps();
    }
    child.Release();
}

void PlayAll(ChildPlayer& child) {
    ASSERT_NO_FATAL_FAILURE(CutShape(child));
    ASSERT_NO_FATAL_FAILURE(BinAll(child));
    ASSERT_NO_FATAL_FAILURE(BlowAll(child));
}

}  // namespace lumeko::testing::tree_play

/*
 * Turns the dressing table's steps into finger movements: foaming and wiping share one row-by-row
 * sweep, and putting away drags items one at a time. Each step ends by waiting for the scene's own
 * state, so the next begins only when the scene is ready.
 */
#include "tests/game/rooms/bedroom/makeup_play.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/core/paint_masks.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"
#include "game/rooms/bedroom/src/makeup_layout.h"

namespace lumeko::testing::makeup_play {
namespace {

MakeupScene* Scene() {
    return MakeupScene::Instance();
}

}  // namespace

void Sweep(ChildPlayer& child, engine::Object& tool, engine::Vec2 offset, float rowGap) {
    ASSERT_TRUE(child.WaitForInput(tool));
    ASSERT_TRUE(child.Press(tool));
    // Where the finger holds the tool, relative to its origin. Adding this and taking off the
    // brush offset puts the brush, not the finger, on the wanted point.
    const engine::Vec2 grab = child.Pointer() - tool.Position().XY();
    const engine::Vec2 brush = offset * 0.01f;
    const engine::Vec2 c = makeup_layout::kMirrorCentre.XY();
    bool right = true;
    // Rows run from 1.9 above the centre down to at most 2.0 below, alternating direction: a gap
    // of 0.6 gives seven rows, 0.45 gives nine. The sweep stops early once the tool is no longer
    // held.
    for (float y = c.y + 1.9f; y >= c.y - 2.0f && child.Holding(); y -= rowGap, right = !right)
        for (float x : {right ? c.x - 2.2f : c.x + 2.2f, right ? c.x + 2.2f : c.x - 2.2f})
            if (!child.MoveTo(engine::Vec2{x, y} - brush + grab, 0.3f))
                break;
    child.HoldSteps();
    // The scene may already have taken the tool from the finger, so there is not always something
    // to release.
    if (child.Holding())
        child.Release();
}

void Foam(ChildPlayer& child) {
    ASSERT_NO_FATAL_FAILURE(Sweep(child, Scene()->cleaner->Owner(), Scene()->cleaner->offset, 0.6f));
    ASSERT_TRUE(child.WaitUntil([] { return Scene()->nStep == MakeupScene::Wipe; }));
}

void WipeClean(ChildPlayer& child) {
    // Makes up to three passes, stopping once the mask is clear; the wait after the loop decides
    // whether the wipe succeeded.
    for (int tries = 0; tries < 3 && !Scene()->cloth->mask->IsClear(); ++tries) {
        ASSERT_NO_FATAL_FAILURE(Sweep(child, Scene()->cloth->Owner(), Scene()->cloth->offset, 0.45f));
        child.Engine().StepSeconds(0.6);
    }
    ASSERT_TRUE(child.WaitUntil([] { return Scene()->nStep == MakeupScene::PutAway; }));
}

bool DropAt(ChildPlayer& child, MakeupObject& item, engine::Vec2 to) {
    if (!child.WaitForInput(item.Owner()) || !child.Press(item.Owner()))
        return false;
    // The item hangs half a unit under the finger.
    const bool moved = child.MoveTo(to - MakeupObject::kHangOffset.XY());
    child.HoldSteps();
    // Releases even when the move failed, so the finger is not left down for the next gesture.
    child.Release();
    return moved;
}

void PutAll(ChildPlayer& child) {
    // Relies on an accepted drop taking the item off the list, which brings the next one to the
    // front. The item's type is also the index of its holder.
    while (!Scene()->listObjectLeft.empty()) {
        MakeupObject& item = *Scene()->listObjectLeft.front();
        ASSERT_TRUE(DropAt(child, item, Scene()->listPosition[item.type]->Owner().Position().XY()));
        child.Engine().StepSeconds(0.5);
    }
}

void PlayAll(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return Scene() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Foam(child));
    ASSERT_NO_FATAL_FAILURE(WipeClean(child));
    // The put-away step can begin before its items accept touch, so this waits for the first one.
    ASSERT_TRUE(child.WaitUntil([] {
        return !Scene()->listObjectLeft.empty() &&
               ChildPlayer::CanTouch(Scene()->listObjectLeft.front()->Owner());
    }));
    ASSERT_NO_FATAL_FAILURE(PutAll(child));
    // A missing scene also counts as finished, since the table may unload before the wait sees the
    // last step.
    ASSERT_TRUE(child.WaitUntil([] { return Scene() == nullptr || Scene()->nStep == MakeupScene::Finish; }));
}

}  // namespace lumeko::testing::makeup_play

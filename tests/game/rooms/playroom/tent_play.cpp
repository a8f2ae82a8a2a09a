/*
 * Plays the rug and tent scenes through simulated touch, reading live scene state to decide where
 * and when to touch. The rug helpers sweep the piles and then lay a sticker; the tent helpers tie
 * the rope and then zip the flaps, in that order, because each flap waits for its own scene step.
 * Scene objects are looked up afresh on each call, so the matching scene must already be loaded.
 */
#include "tests/game/rooms/playroom/tent_play.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "game/core/in_out_object.h"
#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "game/rooms/playroom/rug_scene.h"
#include "game/rooms/playroom/rug_tools.h"
#include "game/rooms/playroom/tent_scene.h"
#include "game/rooms/playroom/tent_tools.h"

namespace lumeko::testing::tent_play {

void TapTentButton(ChildPlayer& child) {
    RoomHub* hub = child.Engine()->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* button = nullptr;
    for (const auto& b : hub->buttons)
        if (b && b->sceneName == RugScene::kSceneName)
            button = b.Get();
    ASSERT_NE(button, nullptr) << "the hub has a button for the rug and tent";
    ASSERT_TRUE(child.Tap(button->Owner()));
}

engine::Vec2 HeadGrab(ChildPlayer& child) {
    // Added to a target position, this gives the pointer position that puts the head there:
    // pointer (2, 3) and head (1, 1) give (1, 2), so a pile at (4, 0) needs the pointer at (5, 2).
    return child.Pointer() - RugScene::Instance()->brush->collision->Owner().Position().XY();
}

void SweepAll(ChildPlayer& child) {
    RugScene* scene = RugScene::Instance();
    ASSERT_NE(scene, nullptr);
    engine::Object& brush = scene->brush->Owner();
    ASSERT_TRUE(child.Press(brush));
    const engine::Vec2 grab = HeadGrab(child);
    for (const auto& dust : scene->listDust) {
        // Follow the pile, a push at a time, until it lies in the pan.
        for (int pushes = 0; pushes < 20 && dust->nState == 0; ++pushes) {
            // A pushed pile is still sliding, so its position is read only after the move ends;
            // its state may change meanwhile, hence the second check.
            ASSERT_TRUE(child.WaitUntil([&] { return !dust->Move().IsActive(); }));
            if (dust->nState != 0)
                break;
            ASSERT_TRUE(child.MoveTo(dust->Owner().Position().XY() + grab, 0.3f)) << dust->Owner().Name();
            child.HoldSteps();
        }
        ASSERT_NE(dust->nState, 0) << dust->Owner().Name() << " was never swept into the pan";
    }
    if (child.PointerDown())
        child.Release();
}

RugStcker& Sticker(int index) {
    RugScene* scene = RugScene::Instance();
    for (const auto& object : scene->listSticker)
        if (object)
            if (auto* sticker = object->GetComponent<RugStcker>(); sticker && sticker->index == index)
                return *sticker;
    // A fatal assertion needs a void function, so this records the failure and falls back to the
    // first sticker, which must exist.
    ADD_FAILURE() << "no sticker for rug " << index;
    return *scene->listSticker.front()->GetComponent<RugStcker>();
}

void LayRug(ChildPlayer& child, int index) {
    RugScene* scene = RugScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(child.DragOnto(Sticker(index).Owner(), scene->rugGuide->Owner()));
}

void TieRope(ChildPlayer& child) {
    TentScene* scene = TentScene::Instance();
    ASSERT_NE(scene, nullptr);
    engine::Object* top = scene->animationTent->Owner().Find("tent_top");
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(child.DragOnto(scene->rope->Owner(), *top));
}

bool DragFlap(ChildPlayer& child, TentFoldingArea& area, float dx) {
    if (!child.Press(area.Owner()))
        return false;
    // The result is ignored because a zip forces the release mid-drag.
    child.MoveBy({dx, 0}, 0.1f);
    if (child.PointerDown())
        child.Release();
    return true;
}

TentFoldingArea& OpenFlap(ChildPlayer& child, int index) {
    TentScene* scene = TentScene::Instance();
    TentFoldingArea& area = *scene->popup->listFoldingArea.at(static_cast<std::size_t>(index));
    // Flap 0 belongs to step 2 and flap 1 to step 3.
    EXPECT_TRUE(child.WaitUntil(
        [scene, index] { return scene->nStep == 2 + index && !scene->StepSequence().IsActive(); }));
    EXPECT_TRUE(child.WaitForInput(area.Owner()));
    return area;
}

void ZipBoth(ChildPlayer& child) {
    for (int index = 0; index < 2; ++index) {
        TentFoldingArea& area = OpenFlap(child, index);
        // At a fifth of the fold per unit, 3.4 units reach 68 %, past the 60 % that does not yet
        // zip.
        ASSERT_TRUE(DragFlap(child, area, index == 0 ? 3.4f : -3.4f)) << "flap " << index;
        ASSERT_TRUE(area.isDone) << "flap " << index;
    }
}

}  // namespace lumeko::testing::tent_play

/*
 * Checks by pixels that the tidying can be seen: frames are read before and after a step and
 * compared at the world points where something should have changed. The fixture puts an offscreen
 * renderer into the headless engine, and the gestures come from the tidy_play helpers. The shelf
 * tests fill the shared DataMNG list before opening their scene, in place of playing the toy box
 * first. Each frame follows a fixed wait or a condition, because a picture read during a movement
 * or fade would show an in-between state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "game/core/data_mng.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/playroom/box_object.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_duck.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"
#include "game/rooms/playroom/shelf_popup_tools.h"
#include "tests/game/rooms/playroom/tidy_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The tidying drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR saves the before and after
/// pictures of each scene and popup.
class TidyRenderTest : public TidyTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        // Skipping in SetUp keeps the test body from running, so the tests can use render_ without
        // a null check.
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Rgba8 At(const engine::Image& frame, engine::Vec2 world) {
        return PixelAtWorld(*engine_, frame, world);
    }
    /// The scene's basket handed out onto the shelf up to (not including) the object at `place`.
    void PlaceUntil(int place) {
        // The basket and its list are read only after this wait, since the list is filled once the
        // screen has opened.
        ASSERT_TRUE(child.WaitUntil(
            [] { return KidsShelfScene::Instance() && KidsShelfScene::Instance()->nStep >= 1; }));
        KidsShelfBin& bin = *KidsShelfScene::Instance()->GetBin();
        // IsDone is asked first, so the front of the list is not read once the basket has
        // finished. A place that no object has, such as -1, never matches and therefore empties
        // the basket. Popups are not handled here: the duck and the torn book have to be played by
        // the caller.
        while (!bin.IsDone() && bin._listObj.front()->index != place) {
            KidsShelfObject* object = tidy_play::HandOutTo(child, tidy_play::FreeSpot());
            ASSERT_NE(object, nullptr);
            ASSERT_TRUE(child.WaitUntil([object] { return object->isDone; }));
        }
    }
    engine::RenderSystem* render_ = nullptr;
};

// Compares the floor at each object's home before and after the boxes are filled.
TEST_F(TidyRenderTest, TheFloorIsEmptyOnceEveryObjectIsInItsBox) {
    ASSERT_NO_FATAL_FAILURE(Open(BoxScene::kSceneName));
    engine_.StepSeconds(0.8);
    // Positions are copied now because the objects leave the floor list as the boxes take them.
    std::vector<engine::Vec2> homes;
    for (const auto& object : BoxScene::Instance()->listObject)
        homes.push_back(object->_posOrg.XY());
    const engine::Image before = ReadFrame(*render_, "playroom_box_before.png");
    ASSERT_NO_FATAL_FAILURE(tidy_play::PutAway(child, {0, 5, 1, 6, 2, 7, 3, 8, 4, 9}));
    // Gives the last object the longest time a drop may need, the same 1.2 s as kSettle, so none
    // is drawn in mid-air over a home.
    engine_.StepSeconds(1.2);
    const engine::Image after = ReadFrame(*render_, "playroom_box_after.png");
    int emptied = 0;
    // A home counts as emptied when its colour changed by more than the tolerance of 20.
    for (const engine::Vec2 home : homes)
        emptied += Near(At(before, home), At(after, home), 20) ? 0 : 1;
    // One of the ten homes may look alike in both frames, which leaves room for an object close in
    // colour to the floor beneath it.
    EXPECT_GE(emptied, 9) << "the floor shows where the objects lay";
}

// The popup's duck goes from muddy to its clean yellow once sprayed, and the shelf fills.
TEST_F(TidyRenderTest, TheSprayedDuckTurnsFromMuddyToCleanAndTheShelfFills) {
    // Set before the scene opens, since the shelf takes its objects from this list. The toys are 0
    // to 4, and with 0 in front the duck is the first one handed out.
    DataMNG::Instance().listKidsToy = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_NO_FATAL_FAILURE(Open(KidsShelfScene::kToySceneName));
    engine_.StepSeconds(0.6);
    // Taken while the shelf is bare; the spots are compared with this frame at the end.
    const engine::Image empty = ReadFrame(*render_, "playroom_kids_shelf_before.png");
    KidsShelfObject* duck = tidy_play::HandOutTo(child, tidy_play::FreeSpot());
    ASSERT_NE(duck, nullptr);
    KidsShelfScene& scene = *KidsShelfScene::Instance();
    // The popup opens after the duck has been let go, so the spray has to accept touch before the
    // dirty frame is read and the sweep begins.
    ASSERT_TRUE(child.WaitForInput(scene.spray->Owner()));
    // A mud spot on the duck's body (its picture is 4 x 3.8 units round its centre).
    const engine::Vec2 mud = scene.spray->duck->Owner().Position().XY() + engine::Vec2{-1.2f, -0.76f};
    const engine::Image dirty = ReadFrame(*render_, "playroom_shelf_popup_duck_before.png");
    ASSERT_NO_FATAL_FAILURE(tidy_play::Sweep(child, scene.spray->Owner(), scene.spray->offset,
                                             scene.spray->duck->Owner().Position().XY(), {4.4f, 4.2f}, 0.6f,
                                             false));
    // The rest shows a frame after the spray lets go; the popup stays open 4.5 s more.
    engine_.StepSeconds(0.3);
    const engine::Image clean = ReadFrame(*render_, "playroom_shelf_popup_duck_after.png");
    // Both colours come from the same world point, so only the washing can account for the
    // difference.
    const engine::Rgba8 was = At(dirty, mud), now = At(clean, mud);
    EXPECT_LT(was.b, 90) << "brown mud before";
    EXPECT_TRUE(Near(now, {255, 210, 63, 255}, 30))
        << "the duck's yellow after: " << int(now.r) << "," << int(now.g) << "," << int(now.b);
    // The popup has to be gone before the basket is used again, as PlaceUntil knows nothing of
    // popups.
    ASSERT_TRUE(child.WaitUntil([&scene] { return !scene.popupDuck->IsOpen(); }));
    ASSERT_NO_FATAL_FAILURE(PlaceUntil(-1));
    // The basket has left and the finishing burst shows.
    engine_.StepSeconds(1.6);
    const engine::Image full = ReadFrame(*render_, "playroom_kids_shelf_after.png");
    int filled = 0;
    // Only placed objects are counted, each at the spot it took, since which spot that is depends
    // on the order of play.
    for (const auto& object : scene.listObject)
        if (object->isDone)
            filled +=
                Near(At(empty, object->spot->Position().XY()), At(full, object->spot->Position().XY()), 20)
                    ? 0
                    : 1;
    // Four of the five toys are enough, as one may resemble the shelf behind it at the point
    // sampled.
    EXPECT_GE(filled, 4) << "the toys are drawn on their spots";
}

// Follows one point on the tear through the gluing.
TEST_F(TidyRenderTest, TheGluedPageLosesItsTear) {
    DataMNG::Instance().listKidsToy = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_NO_FATAL_FAILURE(Open(KidsShelfScene::kBookSceneName));
    engine_.StepSeconds(0.6);
    // Read only for the saved picture; no check uses it.
    ReadFrame(*render_, "playroom_kids_book_shelf_before.png");
    // Places the books ahead of number 9, the torn one, which then stands at the front of the
    // basket for the next line.
    ASSERT_NO_FATAL_FAILURE(PlaceUntil(9));
    ASSERT_NE(tidy_play::HandOutTo(child, tidy_play::FreeSpot()), nullptr);
    KidsShelfScene& scene = *KidsShelfScene::Instance();
    ASSERT_TRUE(child.WaitForInput(scene.glue->Owner()));
    // Worked out while the rip is still shown and kept as a plain position, so the same point can
    // be read after it has faded.
    const engine::Vec2 tear = scene.glue->spriteRip->Owner().Position().XY() + engine::Vec2{0, 0.2f};
    const engine::Image torn = ReadFrame(*render_, "playroom_shelf_popup_book_before.png");
    ASSERT_NO_FATAL_FAILURE(tidy_play::Sweep(child, scene.glue->Owner(), scene.glue->offset,
                                             scene.glue->sketch->sketchLocalPos, {1.4f, 3.6f}, 0.3f, true));
    // The rest fills in (1 s), the glue leaves (0.5 s) and the tear fades (1 s).
    engine_.StepSeconds(2.7);
    // The three steps add up to 2.5 s, so the 2.7 s wait leaves 0.2 s to spare, and the popup is
    // still there to be drawn.
    const engine::Image glued = ReadFrame(*render_, "playroom_shelf_popup_book_after.png");
    // Asks only that the colour has changed by more than 30, not what the page looks like
    // underneath.
    EXPECT_FALSE(Near(At(torn, tear), At(glued, tear), 30)) << "the tear is gone";
    ASSERT_TRUE(child.WaitUntil([&scene] { return !scene.popupBook->IsOpen(); }));
    ASSERT_NO_FATAL_FAILURE(PlaceUntil(-1));
    engine_.StepSeconds(1.6);
    ReadFrame(*render_, "playroom_kids_book_shelf_after.png");
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Plays the board with simulated touches and follows nStep through it: 1 for the magnets, 2 for
 * the eraser, 3 for the markers and 4 for the finish that leads to the hub. Placed magnets leave
 * the scene's listMagnet and placed markers leave listPenLeft, so tests that still need a magnet
 * afterwards call KeepMagnets first and go through magnets_ and Magnet(i). A tool's input is off
 * while it flies or before its step offers it, so waiting for input tells a test when it can drag.
 * The outcome reaches the hub through static fields of DataMNG, which outlive the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "game/core/guide_hand.h"
#include "game/core/rendering_object.h"
#include "tests/game/rooms/playroom/board_fixture.h"

namespace lumeko::testing {
namespace {

class BoardSceneTest : public BoardTest {};

// Reads the draw order from the magnet's own object, which must carry a SpriteRenderer because the
// lookup is dereferenced directly.
int Order(const BoardMagnet& magnet) {
    return magnet.Owner().GetComponent<engine::SpriteRenderer>()->SortingOrder();
}

TEST_F(BoardSceneTest, TheShippedLayoutHoldsEveryCountTheStepsRelyOn) {
    // Capture starts before Open because the scene logs its shortfalls while it opens.
    LogCapture log;
    Open();
    EXPECT_TRUE(Scene()->DataShortfalls().empty());
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("BoardScene:"), std::string::npos) << line;
    // Magnets and tray slots pair off one to one: the shipped five magnets need five slots, and
    // step 2 waits for the last of them to land.
    EXPECT_EQ(Scene()->listMagnet.size(), Tray().listPosition.size());
    EXPECT_EQ(Scene()->popup->listPen.size(), Scene()->popup->listSlot.size());
}

// Wherever on the tray a magnet is dropped, it takes the next slot in list order and draws at
// its slot index + 2.
TEST_F(BoardSceneTest, MagnetsFillTheTraySlotsInListOrderWhateverTheDropPoint) {
    Open();
    KeepMagnets();
    ASSERT_TRUE(WaitStep(1));
    const engine::Vec3 tray = Tray().Owner().Position();
    // Right end first, then the left end, the middle, ... : never the slot under the magnet.
    const float dropX[] = {2.3f, -2.3f, 0.2f, 1.4f, -1.2f};
    // The first magnet is dropped 2.3 right of the tray's centre yet must take slot 0 with order
    // 2; the fifth, dropped 1.2 to the left, takes slot 4 with order 6.
    for (size_t i = 0; i < magnets_.size(); ++i) {
        SCOPED_TRACE(i);
        BoardMagnet& magnet = Magnet(i);
        ASSERT_TRUE(child.Press(magnet.Owner()));
        ASSERT_TRUE(child.MoveTo({tray.x + dropX[i], tray.y + 0.1f}));
        child.HoldSteps();
        child.Release();
        // The slot is claimed at the release: parent and input are read before the one-second
        // wait, while order and position are read after it, when the flight is over.
        EXPECT_EQ(magnet.Owner().Parent(), Tray().listPosition[i].Get());
        EXPECT_FALSE(InputOn(magnet.Owner())) << "a magnet on the tray stays off";
        engine_.StepSeconds(1);
        EXPECT_EQ(Order(magnet), static_cast<int>(i) + 2);
        const engine::Vec3 at = magnet.Owner().Position(), slot = Tray().listPosition[i]->Position();
        EXPECT_NEAR(at.x, slot.x, 0.02f);
        EXPECT_NEAR(at.y, slot.y, 0.02f);
    }
    // A placed magnet is taken out of listMagnet, so the list runs empty once the tray is full.
    EXPECT_TRUE(Scene()->listMagnet.empty());
}

TEST_F(BoardSceneTest, TheEraserStepStartsWhenTheLastLandingEndsNotAtItsRelease) {
    Open();
    KeepMagnets();
    // Places all but the last magnet. Comparing i + 1 avoids size() - 1, which would wrap to a
    // huge value on an empty list.
    for (size_t i = 0; i + 1 < magnets_.size(); ++i)
        ASSERT_TRUE(child.DragOnto(Magnet(i).Owner(), Tray().Owner()));
    // Lets the earlier landings finish, so countDone stands at one less than the total and the
    // final landing alone decides the step.
    engine_.StepSeconds(1);
    ASSERT_EQ(Tray().countDone, static_cast<int>(magnets_.size()) - 1);
    ASSERT_TRUE(child.DragOnto(Magnet(magnets_.size() - 1).Owner(), Tray().Owner()));
    // Held by value so that this one landing can be polled until it ends, whatever the tray does
    // with its list.
    const engine::Tween landing = Tray().Landings().back();
    ASSERT_TRUE(landing.IsActive());
    EXPECT_EQ(Scene()->nStep, 1) << "released, not landed";
    // nStep is read before each engine step, so it must stay at 1 for as long as the landing is
    // active. The check after the loop runs with no further step, which ties the change to 2 to
    // the very step that ends the landing.
    while (landing.IsActive()) {
        EXPECT_EQ(Scene()->nStep, 1);
        engine_.Step();
    }
    EXPECT_EQ(Scene()->nStep, 2);
    EXPECT_EQ(Tray().countDone, static_cast<int>(magnets_.size()));
}

TEST_F(BoardSceneTest, AMagnetLetGoOffTheTrayArcsHomeTiltedAgainAndCanBeTakenAgain) {
    Open();
    KeepMagnets();
    BoardMagnet& magnet = Magnet(0);
    ASSERT_TRUE(child.WaitForInput(magnet.Owner()));
    // Position and tilt are taken once the magnet accepts touch, so they describe its resting pose
    // and can be compared after the flight back.
    const engine::Vec3 home = magnet.Owner().Position();
    const float tilt = magnet.Owner().Euler().z;
    ASSERT_TRUE(child.Drag(magnet.Owner(), {{0, 0.5f}}));
    // Input goes off at the release and returns when the magnet is home, which makes the next wait
    // a wait for the end of the arc.
    EXPECT_FALSE(InputOn(magnet.Owner()));
    ASSERT_TRUE(child.WaitForInput(magnet.Owner()));
    EXPECT_NEAR(magnet.Owner().Position().x, home.x, 1e-3f);
    EXPECT_NEAR(magnet.Owner().Position().y, home.y, 1e-3f);
    EXPECT_NEAR(magnet.Owner().Euler().z, tilt, 0.01f);
    // Order 8 lies above the 2 to 6 that magnets get on the tray, so a magnet that wrongly took a
    // slot's order would show here.
    EXPECT_EQ(Order(magnet), 8) << "its own order again";
    // A missed drop leaves the magnet in listMagnet; only the later drop on the tray shortens the
    // list by one.
    EXPECT_EQ(Scene()->listMagnet.size(), magnets_.size());
    EXPECT_TRUE(child.DragOnto(magnet.Owner(), Tray().Owner()));
    EXPECT_EQ(Scene()->listMagnet.size(), magnets_.size() - 1);
}

// The doodle is checked twice a second: a part wiped keeps the eraser going, the whole doodle
// switches the eraser off, fades the picture over 1 s and opens the markers.
TEST_F(BoardSceneTest, WipingTheDoodleClearMovesOnAndFadesItOverASecond) {
    Open();
    ASSERT_TRUE(board_play::PlaceMagnets(child, *Scene()));
    ASSERT_TRUE(WaitStep(2));
    BoardEraser& eraser = *Scene()->eraser;
    BoardDoodle& doodle = *eraser.mask;
    // The eraser takes touch once it has slid in beside the board, the guide hand with it.
    for (const engine::Tween step = Scene()->StepSequence(); step.IsActive(); engine_.Step())
        ASSERT_FALSE(InputOn(eraser.Owner())) << "at x " << eraser.Owner().Position().x;
    ASSERT_TRUE(child.WaitForInput(eraser.Owner()));
    EXPECT_LT(eraser.Owner().Position().x, 5.5f);
    GuideHand& hand = *GuideHand::Of(Scene()->tamiHand);
    EXPECT_NEAR(hand.Owner().Position().x, hand.Placement().position.x, 1e-3f);
    const int dirty = doodle.Surface()->Unmatched();
    // The later comparisons need a doodle with plenty left to wipe, or a single stroke could
    // finish it and the partly wiped case would never occur.
    ASSERT_GT(dirty, 1000);

    // A press alone erases nothing; a stroke across the middle wipes part of it.
    ASSERT_TRUE(child.Press(eraser.Owner()));
    // The hold gives the guide hand time to reach its away height, and shows that pressing without
    // moving leaves the unmatched count as it was.
    child.Hold(40);
    EXPECT_NEAR(hand.Owner().Position().y, hand.Placement().away.y, 1e-3f)
        << "the first press sends the hand away";
    EXPECT_EQ(doodle.Surface()->Unmatched(), dirty);
    EXPECT_EQ(eraser.particle->rateOverTime, BoardEraser::kDustRate) << "dust while held";
    // Goes to the left side first and then straight across at height 0.3, so the stroke crosses
    // the middle but leaves the doodle above and below it.
    ASSERT_TRUE(child.MoveTo({-3.5f, 0.3f}, 0.3f));
    ASSERT_TRUE(child.MoveTo({3.5f, 0.3f}, 0.3f));
    child.Release();
    EXPECT_LT(doodle.Surface()->Unmatched(), dirty);
    EXPECT_EQ(eraser.particle->rateOverTime, 0);
    // At two checks a second, 1.2 s spans at least two of them, so staying in step 2 means that
    // the check ran and found the doodle unfinished.
    engine_.StepSeconds(1.2);
    EXPECT_EQ(Scene()->nStep, 2) << "partly wiped";
    EXPECT_FALSE(doodle.IsClear());

    ASSERT_TRUE(board_play::WipeDoodle(child, *Scene()));
    ASSERT_TRUE(WaitStep(3));
    EXPECT_TRUE(doodle.IsClear());
    EXPECT_FALSE(InputOn(eraser.Owner()));
    EXPECT_FALSE(eraser.isPressed) << "let go by the check";
    engine::SpriteRenderer& picture = *doodle.SketchRenderer();
    // Halfway through the fade the alpha must lie strictly between its ends, with wide bounds that
    // do not depend on the easing. Another 0.55 s brings the total to 1.05 s, just past the end,
    // where it must be exactly 0.
    engine_.StepSeconds(0.5);
    EXPECT_GT(picture.GetColor().a, 0.05f);
    EXPECT_LT(picture.GetColor().a, 0.95f);
    engine_.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(picture.GetColor().a, 0);
}

// The check runs from the scene's start, before the screen has opened: a doodle with nothing
// on it goes straight to the markers, and the markers still lead to the hub.
TEST_F(BoardSceneTest, AnAlreadyClearDoodleJumpsToTheMarkersAndOnToTheHub) {
    board_layout::Layout layout = board_layout::Default();
    layout.doodleDrawn = false;
    // The variant has to be registered before the load, since it is loaded under the scene's usual
    // name.
    RegisterVariant(layout);
    engine_.LoadNow(BoardScene::kSceneName);
    // Stops just after the first check at 0.5 s, while the screen is still opening.
    engine_.StepSeconds(0.6);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->nStep, 3) << "at the first check";
    // Runs on past the opening, whose normal start of step 1 must not pull nStep back from 3.
    engine_.StepSeconds(1);
    EXPECT_EQ(Scene()->nStep, 3) << "the opened screen does not start the magnets";
    ASSERT_TRUE(child.WaitForInput(Pen(0).Owner()));
    EXPECT_FALSE(InputOn(*Scene()->listMagnet.front())) << "the magnets never took touch";
    ASSERT_TRUE(board_play::PlacePens(child, *Scene()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, BoardScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

// The magnets' step switches every tool on, the markers too: they must still wait until the
// popup has opened.
TEST_F(BoardSceneTest, MarkersTakeTouchOnlyOnceThePopupHasOpenedAndAFilledSlotRefusesTheNext) {
    Open();
    ASSERT_TRUE(board_play::PlaceMagnets(child, *Scene()));
    ASSERT_TRUE(WaitStep(2));
    ASSERT_TRUE(board_play::WipeDoodle(child, *Scene()));
    ASSERT_TRUE(WaitStep(3));
    engine::Object& panel = *Scene()->popup->panel;
    // Steps until the panel is both active and practically at full scale; before each step no
    // marker may accept touch, even while the panel is still hidden.
    while (!panel.ActiveSelf() || panel.LocalScale().x < 0.999f) {
        for (size_t i = 0; i < Scene()->popup->listPen.size(); ++i)
            ASSERT_FALSE(InputOn(Pen(i).Owner()))
                << "marker " << i << " at popup scale " << panel.LocalScale().x;
        engine_.Step();
    }
    ASSERT_TRUE(child.WaitForInput(Pen(1).Owner()));
    ASSERT_TRUE(board_play::PlacePen(child, *Scene(), Pen(0), 0));
    engine_.StepSeconds(1);
    EXPECT_EQ(Pen(0).Owner().Parent(), Scene()->markerCase.Get());
    // Switching the slot off after it is filled is what makes the next marker dropped there fly
    // home.
    EXPECT_FALSE(Scene()->popup->listSlot[0]->Enabled());

    const engine::Vec3 home = Pen(1).Owner().Position();
    ASSERT_TRUE(board_play::PlacePen(child, *Scene(), Pen(1), 0));
    ASSERT_TRUE(child.WaitForInput(Pen(1).Owner())) << "flew home and takes touch again";
    EXPECT_NEAR(Pen(1).Owner().Position().x, home.x, 1e-3f);
    EXPECT_NEAR(Pen(1).Owner().Position().y, home.y, 1e-3f);
    EXPECT_NE(Pen(1).Owner().Parent(), Scene()->markerCase.Get());
    // Only the placed marker has left listPenLeft: of the four shipped markers, three remain after
    // the refusal.
    EXPECT_EQ(Scene()->listPenLeft.size(), Scene()->popup->listPen.size() - 1);

    ASSERT_TRUE(board_play::PlacePen(child, *Scene(), Pen(1), 1));
    engine_.StepSeconds(1);
    EXPECT_EQ(Pen(1).Owner().Parent(), Scene()->markerCase.Get());
    const engine::Vec3 at = Pen(1).Owner().Position(), slot = CaseSlot(1).Position();
    EXPECT_NEAR(at.x, slot.x, 0.02f);
    EXPECT_NEAR(at.y, slot.y, 0.02f);
}

// After the last marker: the popup closes, the tidy ledge shows, the idle hint only waits, and
// the hub gets index 14 with the board cleared.
TEST_F(BoardSceneTest, TheLastMarkerFinishesIntoTheHubWithTheBoardCleared) {
    Open();
    ASSERT_TRUE(board_play::PlayAll(child, *Scene()));
    ASSERT_TRUE(WaitStep(4));
    // Two seconds let the popup close and the ledge change over, but end before the praise does,
    // so the hub must not be loaded yet.
    engine_.StepSeconds(2);
    EXPECT_FALSE(Scene()->popup->panel->ActiveSelf());
    EXPECT_TRUE(Scene()->eraserCase->ActiveSelf());
    EXPECT_FALSE(Scene()->objectPen->ActiveSelf());
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive()) << "the empty hint loops on";
    EXPECT_FALSE(SceneIs(BoardScene::kHubScene)) << "the praise plays first";
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, BoardScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

// Each broken list is named in the log, and the board still plays to its end.
TEST_F(BoardSceneTest, AShortListIsALogLineNamingItAndTheBoardStillFinishes) {
    // The breakers are plain function pointers, so the lambdas below cannot capture; each gets the
    // default layout by reference and spoils one list.
    struct Case {
        const char* what;
        void (*breakIt)(board_layout::Layout&);
        const char* line;
    };
    const Case cases[] = {
        {"a magnet missing", [](board_layout::Layout& l) { l.magnets.pop_back(); },
         "listMagnet has 4 magnets for 5 slots of the tray's listPosition"},
        {"a spare magnet", [](board_layout::Layout& l) { l.magnets.push_back(l.magnets.front()); },
         "listMagnet has 6 magnets for 5 slots"},
        {"a case slot missing", [](board_layout::Layout& l) { l.caseSlots.pop_back(); },
         "the popup's listPen has 4 markers for 3 case slots"},
        {"no finish effect", [](board_layout::Layout& l) { l.particles = 3; }, "particles lacks entry 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board_layout::Layout layout = board_layout::Default();
        c.breakIt(layout);
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one.
        LogCapture log;
        OpenVariant(layout);
        EXPECT_TRUE(log.Contains(c.line));
        // With a spare magnet the helper may report failure because no slot is left for the sixth;
        // five slots handed out then counts as success.
        ASSERT_TRUE(board_play::PlaceMagnets(child, *Scene()) || Tray().putPosition == 5);
        ASSERT_TRUE(WaitStep(2));
        ASSERT_TRUE(board_play::WipeDoodle(child, *Scene()));
        ASSERT_TRUE(WaitStep(3));
        // The result is ignored because a marker without a case slot cannot be placed; reaching
        // the hub is what counts.
        board_play::PlacePens(child, *Scene());
        ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
    }
}

// Back leaves the board not cleared; skip counts it done; both leave index 14 for the hub.
TEST_F(BoardSceneTest, TheCornerButtonsLeaveForTheHub) {
    struct Case {
        const char* button;
        bool clear;
    };
    // STAGE_CLEAR is static and survives the reload. Back runs first and leaves it false, so the
    // true expected after skip cannot be a leftover.
    for (const Case c : {Case{activity_buttons::kBackName, false}, Case{activity_buttons::kSkipName, true}}) {
        SCOPED_TRACE(c.button);
        engine::FeedUiFromInput(*engine_);
        Open();
        engine::Object* button = engine_->Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(child.TapUi(*button));
        ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        EXPECT_EQ(DataMNG::STAGE_FROM, BoardScene::kSceneIndex);
    }
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

using grass_board::Cell;
using GrassTutorialTest = PlaygroundTest;

// The tutorial clears its flag at once, rotates nothing, takes one layout; taps count only
// after the overlay is closed, whose first step goes left; four cut tiles load the race,
// which builds the next layout and meets the opponent the opening showed.
TEST_F(GrassTutorialTest, FourCutTilesAfterTheOverlayLoadTheRaceOnTheNextLayout) {
    Data().miniSavePlayerIndex = 2;
    Open(GrassTutorial::kSceneName);
    GrassTutorial& tutorial = static_cast<GrassTutorial&>(Race());
    EXPECT_EQ(tutorial.pattern, 0);
    const DataMNG saved = Saved();
    EXPECT_FALSE(saved.isTutorialGrass);
    EXPECT_EQ(saved.miniSavePlayerIndex, 2);
    EXPECT_TRUE(tutorial.objTutorial->ActiveSelf());
    EXPECT_TRUE(EffectAlive("cutting_tami_play"));
    EXPECT_EQ(Opponent().tileIn.Get(), nullptr) << "the second mower stands on no tile";

    TapTile(5, 5);
    engine_.StepSeconds(0.6);
    EXPECT_EQ(Player().count, 1) << "taps before the overlay is closed are ignored";

    ASSERT_TRUE(child.Tap(*tutorial.objTutorial->Find("close")));
    EXPECT_FALSE(tutorial.objTutorial->ActiveSelf());
    ASSERT_TRUE(child.WaitUntil([this] { return !Player()._isMoving; }));
    EXPECT_EQ(Player().tileIn.Get(), &TileAt(4, 4));
    EXPECT_EQ(Player().count, 2);

    TapTile(5, 4);  // back onto the cut start tile
    ASSERT_TRUE(child.WaitUntil([this] { return !Player()._isMoving; }));
    EXPECT_EQ(Player().count, 2);
    for (Cell c : {Cell{5, 5}, Cell{4, 5}}) {
        TapTile(c.x, c.y);
        ASSERT_TRUE(child.WaitUntil([this] { return !Player()._isMoving; }));
    }
    EXPECT_EQ(Player().count, 4);
    EXPECT_EQ(Player().renderingCharacter->GetAnimationName(), "ending_01_fb");
    EXPECT_TRUE(EffectAlive("cutting_tami_win"));
    ASSERT_TRUE(WaitForScene(GrassScene::kSceneName));
    ASSERT_TRUE(
        child.WaitUntil([this] { return GrassScene::Instance() && Race().listCharacter.size() == 2; }));
    EXPECT_EQ(Race().pattern, 1);
    EXPECT_EQ(Race().otherIndex, 2);
}

}  // namespace
}  // namespace lumeko::testing

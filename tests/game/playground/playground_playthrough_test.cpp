#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/interactive_object.h"
#include "game/house/contents_select.h"
#include "game/house/contents_sticker_tutorial.h"
#include "tests/game/playground/grass_play.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

class PlaygroundPlaythroughTest : public PlaygroundTest {
protected:
    PlaygroundPlaythroughTest() : PlaygroundTest(true) {}
};

// The first visit: house hub, menu, opening, tutorial, race won by taps, result, house hub
// with the next wall decoration; the second visit skips the tutorial, meets the next opponent,
// and a child who does not mow loses and gets nothing.
TEST_F(PlaygroundPlaythroughTest, AFirstVisitWonByTouchAndASecondVisitLost) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    ChooseRace(0);
    ASSERT_TRUE(WaitForScene(GrassTutorial::kSceneName));
    ASSERT_NO_FATAL_FAILURE(PlayGrassTutorial(child));

    ASSERT_TRUE(
        child.WaitUntil([this] { return GrassScene::Instance() && Race().listCharacter.size() == 2; }));
    EXPECT_EQ(Race().otherIndex, 0) << "the opponent the opening showed";
    ASSERT_NO_FATAL_FAILURE(WinGrassRace(child));
    EXPECT_TRUE(Data().isTamiWin);
    EXPECT_EQ(Data().miniGameIndex, 0);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return Owns(Saved(), 37); }))
        << "the hub awards the next wall decoration";

    // The first sticker's tutorial sends the child to the sticker book; the second visit comes
    // from the home screen another day.
    ASSERT_TRUE(
        child.WaitUntil([] { return ContentsSelect::Instance()->stickerTutorial->hand->ActiveSelf(); }));
    DataMNG::STAGE_FROM = -2;
    DataMNG::STAGE_CLEAR = false;
    engine_.LoadNow(ContentsSelect::kSceneName);
    ChooseRace(0);
    ASSERT_TRUE(WaitForScene(GrassScene::kSceneName)) << "the tutorial is not due any more";
    ASSERT_TRUE(
        child.WaitUntil([this] { return GrassScene::Instance() && Race().listCharacter.size() == 2; }));
    EXPECT_EQ(Race().otherIndex, 1);
    ASSERT_TRUE(WaitForScene(MiniEnding::kSceneName));
    EXPECT_FALSE(Data().isTamiWin);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    engine_.StepSeconds(8);
    EXPECT_FALSE(Owns(Saved(), 38)) << "a loss awards nothing";
    EXPECT_EQ(Saved().miniSavePlayerIndex, 2);
}

}  // namespace
}  // namespace lumeko::testing

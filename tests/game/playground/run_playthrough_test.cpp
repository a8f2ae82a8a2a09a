#include <gtest/gtest.h>

#include <iostream>

#include "tests/game/playground/run_fixture.h"

namespace lumeko::testing {
namespace {

class RunPlaythroughTest : public RunTest {
protected:
    RunPlaythroughTest() : RunTest(true) {}
};

// The first visit: house hub, menu, opening, the tutorial played by taps, the race won by steady
// taps, the result, and the house hub with the next wall decoration.
TEST_F(RunPlaythroughTest, TheTutorialAndARaceWonByTapsFromTheHouseHub) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ChooseRace(2));
    ASSERT_TRUE(WaitForScene(RunTutorialScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(PlayRunTutorial(child));
    EXPECT_FALSE(Saved().isTutorialRun);
    ASSERT_NO_FATAL_FAILURE(WinRunRace(child));
    EXPECT_EQ(Saved().miniOtherIndexProgress, 0) << "the opponent the opening showed";
    EXPECT_TRUE(Data().isTamiWin);
    EXPECT_EQ(Data().miniGameIndex, 2);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return Owns(Saved(), 37); }))
        << "the hub awards the next wall decoration";
    std::cout << "tap race from the house hub and back: " << engine_->Time().Time() << " simulated seconds\n";
}

// A child who does not tap: the runner still arrives, but with this seed the opponent's own taps
// bring it in first (without taps a race is not a certain loss, so the seed is fixed when the
// race starts). The result is a loss and the hub awards nothing.
TEST_F(RunPlaythroughTest, ARaceWithoutTapsLostToTheOpponent) {
    Data().isTutorialRun = false;
    DataMNG::STAGE_FROM = -2;
    engine_.LoadNow(ContentsSelect::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ChooseRace(2));
    ASSERT_TRUE(WaitForScene(RunScene::kSceneName)) << "no tutorial once it has been seen";
    engine_->SetRandomSeed(1);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    const double started = engine_->Time().Time();
    ASSERT_TRUE(RunUntil([] { return Race()._countFinish == 1; }, 200));
    std::cout << "the opponent crossed first after " << engine_->Time().Time() - started
              << " simulated seconds\n";
    EXPECT_FALSE(Race()._tamiWin) << "the opponent crossed first";
    EXPECT_TRUE(Tami().isRunning) << "the player runs on to the line";
    ASSERT_TRUE(RunUntil([] { return Race()._countFinish == 2; }, 30)) << "the player arrives";
    ASSERT_TRUE(WaitForScene(MiniEnding::kSceneName));
    EXPECT_FALSE(Data().isTamiWin);
    EXPECT_EQ(Data().miniGameIndex, 2);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    engine_.StepSeconds(8);
    EXPECT_FALSE(Owns(Saved(), 37)) << "a loss awards nothing";
}

}  // namespace
}  // namespace lumeko::testing

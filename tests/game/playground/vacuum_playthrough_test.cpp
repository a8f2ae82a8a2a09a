#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/input_feed.h"
#include "game/house/contents_select.h"
#include "game/playground/vacuum_scene.h"
#include "tests/game/playground/playground_fixture.h"
#include "tests/game/playground/vacuum_play.h"

namespace lumeko::testing {
namespace {

class VacuumPlaythroughTest : public PlaygroundTest {
protected:
    VacuumPlaythroughTest() : PlaygroundTest(true) {}

    static bool Owns(const DataMNG& data, int sticker) {
        return std::find(data.listSticker.begin(), data.listSticker.end(), sticker) != data.listSticker.end();
    }
    /// The house hub as a child finds it, then a tap on its playground entry and on the menu's
    /// robot button.
    void ChooseVacuum() {
        ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
        ASSERT_TRUE(child.WaitUntil([] { return ContentsSelect::Instance() != nullptr; }));
        ASSERT_TRUE(child.Tap(ContentsSelect::Instance()->miniGame->Owner()));
        ASSERT_TRUE(WaitForScene(MiniGameContents::kSceneName));
        ASSERT_TRUE(child.WaitUntil([] { return MiniGameContents::Instance() != nullptr; }));
        ASSERT_TRUE(child.Tap(MiniGameContents::Instance()->listInteractive[1]->Owner()));
        ASSERT_TRUE(WaitForScene(MiniOpening::kSceneName));
    }
};

// The first visit: house hub, menu, opening, the tutorial played by touch, the race won by
// steering, the result and the hub with the next wall decoration.
TEST_F(VacuumPlaythroughTest, AFirstVisitThroughTheTutorialWonByTouch) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ChooseVacuum());
    ASSERT_TRUE(WaitForScene(VacuumCleanerTutorial::kSceneName));
    ASSERT_NO_FATAL_FAILURE(PlayVacuumTutorial(child));
    ASSERT_TRUE(WaitForScene(VacuumCleanerScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] {
        return VacuumCleanerScene::Instance() && VacuumCleanerScene::Instance()->IntroSequence().IsActive();
    }));
    EXPECT_EQ(VacuumCleanerScene::Instance()->otherIndex, 0) << "the opponent the opening showed";
    EXPECT_EQ(Saved().miniSavePlayerIndex, 1);
    const double start = engine_->Time().Time();
    ASSERT_NO_FATAL_FAILURE(WinVacuumRace(child));
    std::printf("robot race won by steering in %.1f simulated s\n", engine_->Time().Time() - start);
    EXPECT_TRUE(Data().isTamiWin);
    EXPECT_EQ(Data().miniGameIndex, 1);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return Owns(Saved(), 37); }))
        << "the hub awards the next wall decoration";
    EXPECT_FALSE(Saved().isTutorialRobot);
}

// A later visit goes straight to the race; a child who does not touch loses to the opponent
// (the engine's fixed seed places the dust), and the hub awards nothing.
TEST_F(VacuumPlaythroughTest, ALaterVisitWithoutTouchesIsLost) {
    Data().isTutorialRobot = false;
    Data().miniSavePlayerIndex = 1;
    DataMNG::SaveData();
    DataMNG::STAGE_FROM = -2;
    engine_.LoadNow(ContentsSelect::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ChooseVacuum());
    ASSERT_TRUE(WaitForScene(VacuumCleanerScene::kSceneName)) << "the tutorial is not due any more";
    ASSERT_TRUE(child.WaitUntil([] {
        return VacuumCleanerScene::Instance() && VacuumCleanerScene::Instance()->IntroSequence().IsActive();
    }));
    EXPECT_EQ(VacuumCleanerScene::Instance()->otherIndex, 1);
    ChildPlayer patient(engine_, 300);
    const double start = engine_->Time().Time();
    ASSERT_TRUE(patient.WaitUntil([this] { return SceneIs(MiniEnding::kSceneName); }));
    std::printf("robot race lost without touches in %.1f simulated s\n", engine_->Time().Time() - start);
    EXPECT_FALSE(Data().isTamiWin);
    EXPECT_EQ(Data().miniGameIndex, 1);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    engine_.StepSeconds(8);
    EXPECT_FALSE(Owns(Saved(), 37)) << "a loss awards nothing";
    EXPECT_EQ(Saved().miniSavePlayerIndex, 2);
}

}  // namespace
}  // namespace lumeko::testing

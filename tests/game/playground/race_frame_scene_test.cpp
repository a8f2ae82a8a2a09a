#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/activity_buttons.h"
#include "game/playground/run_scene.h"
#include "game/playground/vacuum_scene.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

using RaceFrameTest = PlaygroundTest;

// Every race start takes the next opponent, whichever game; tutorials take none. Every board
// built takes the next obstacle layout, the tutorial's too. Both are saved at once.
TEST_F(RaceFrameTest, OpponentsRotateOverRaceStartsAndLayoutsOverBoards) {
    struct Start {
        const char* scene;
        int opponent;  // -1: a tutorial, which rotates nothing
        int layout;
        int savedNext;
    } starts[] = {
        {GrassScene::kSceneName, 0, 0, 1}, {GrassTutorial::kSceneName, -1, 1, 1},
        {GrassScene::kSceneName, 1, 2, 2}, {GrassScene::kSceneName, 2, 0, 0},
        {GrassScene::kSceneName, 0, 1, 1},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(std::string(s.scene) + " layout " + std::to_string(s.layout));
        Open(s.scene);
        EXPECT_EQ(Race().pattern, s.layout);
        const DataMNG saved = Saved();
        EXPECT_EQ(saved.miniSavePlayerIndex, s.savedNext);
        EXPECT_EQ(saved.tilePattern, (s.layout + 1) % 3);
        if (s.opponent >= 0) {
            EXPECT_EQ(Race().otherIndex, s.opponent);
            EXPECT_EQ(Opponent().index, s.opponent);
            EXPECT_EQ(saved.miniOtherIndexProgress, s.opponent);
        }
    }
}

// Saved values that index lists fall back to 0 when damaged, so the race and the result run.
TEST_F(RaceFrameTest, DamagedSavedIndicesFallBackToTheFirst) {
    device_.Store().SetString(
        DataMNG::kPreferenceKey,
        R"({"miniSavePlayerIndex":7,"miniOtherIndexProgress":-4,"tilePattern":9,"isTamiWin":false})");
    Open(GrassScene::kSceneName);
    EXPECT_EQ(Race().otherIndex, 0);
    EXPECT_EQ(Race().pattern, 0);
    EXPECT_EQ(Saved().miniSavePlayerIndex, 1);
}

// The entrance and countdown, from the fade-in: the opponent is put in at 0.7 s, the figures
// 3, 2, 1 and the start sign show a second apart from 2.5 s and the race starts at 6.5 s.
TEST_F(RaceFrameTest, TheCountdownRunsOnItsTimelineAndThenTheRaceStarts) {
    engine_.LoadNow(GrassScene::kSceneName);
    ASSERT_TRUE(
        child.WaitUntil([this] { return GrassScene::Instance() && Race().IntroSequence().IsActive(); }));
    const double t0 = engine_->Time().Time();
    auto shown = [this]() {
        int which = -1;
        for (int i = 0; i < 4; ++i)
            if (Race().listCountDown[static_cast<size_t>(i)]->ActiveSelf())
                which = which == -1 ? i : 99;
        return which;
    };
    struct Moment {
        double at;
        int countdown;
        bool opponentOnBoard;
        bool playing;
    } moments[] = {
        {0.6, -1, false, false}, {0.8, -1, true, false}, {2.4, -1, true, false},
        {2.6, 3, true, false},   {3.6, 2, true, false},  {4.6, 1, true, false},
        {5.6, 0, true, false},   {6.4, 0, true, false},  {6.6, 0, true, true},
    };
    for (const Moment& m : moments) {
        engine_.StepSeconds(t0 + m.at - engine_->Time().Time());
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_EQ(shown(), m.countdown);
        // Once playing the opponent sets off from its start tile.
        if (!m.playing)
            EXPECT_EQ(Opponent().tileIn.Get() == &TileAt(6, 4), m.opponentOnBoard);
        EXPECT_EQ(Player()._isPlaying, m.playing);
        EXPECT_EQ(Opponent()._isPlaying, m.playing);
        if (m.at == 2.6)
            EXPECT_TRUE(EffectAlive("cutting_countdown"));
        if (m.at == 0.6)
            EXPECT_TRUE(EffectAlive("cutting_opponent_appear") && EffectAlive("cutting_ruvo_joy"));
    }
    EXPECT_EQ(Opponent().count, 1);
    EXPECT_EQ(Player().count, 1);
    EXPECT_TRUE(Race().ThunderRunning());
}

// The back button of every race and tutorial, pressed as soon as it takes a tap and again in
// the middle of the play, returns to the menu at once; nothing of the race goes on there (no
// result loads later, touch stays free) and no clear is reported.
TEST_F(RaceFrameTest, BackFromEveryRaceAndTutorialReturnsToTheMenuAndStopsTheRace) {
    const char* scenes[] = {GrassScene::kSceneName,         GrassTutorial::kSceneName,
                            VacuumCleanerScene::kSceneName, VacuumCleanerTutorial::kSceneName,
                            RunScene::kSceneName,           RunTutorialScene::kSceneName};
    for (const char* scene : scenes)
        for (double playFor : {0.0, 9.0}) {
            SCOPED_TRACE(std::string(scene) + " after " + std::to_string(playFor) + " s");
            Open(scene);
            engine_.StepSeconds(playFor);
            ASSERT_TRUE(SceneIs(scene));
            const double pressed = engine_->Time().Time();
            ASSERT_TRUE(child.TapUi(*engine_->Find(activity_buttons::kBackName)));
            ASSERT_TRUE(WaitForScene(MiniGameContents::kSceneName));
            EXPECT_LT(engine_->Time().Time() - pressed, 3.0);
            EXPECT_FALSE(DataMNG::STAGE_CLEAR);
            engine_.StepSeconds(10);
            EXPECT_TRUE(SceneIs(MiniGameContents::kSceneName));
            EXPECT_FALSE(TouchBlocked());
        }
}

}  // namespace
}  // namespace lumeko::testing

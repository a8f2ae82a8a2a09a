#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "game/core/activity_buttons.h"
#include "tests/game/playground/run_fixture.h"

namespace lumeko::testing {
namespace {

class RunTutorialTest : public RunTest {
protected:
    static RunTutorialScene& Tutorial() { return *RunTutorialScene::Instance(); }
    static RunCharacter& Runner() { return *Tutorial().tami; }
    bool Dusty() { return Runner().listMask[0]->ActiveSelf(); }
    /// A finger down on the back button, slid off it and lifted: the button does not fire.
    void PressBackButtonAndSlideOff() {
        const auto at = ChildPlayer::UiScreenPoint(*engine_->Find(activity_buttons::kBackName));
        ASSERT_TRUE(at.has_value());
        using Type = engine::InputEvent::Type;
        QueueMouse(engine_, static_cast<int>(Type::MouseDown), *at);
        engine_.Step();
        QueueMouse(engine_, static_cast<int>(Type::MouseMove), {640, 200});
        engine_.Step();
        QueueMouse(engine_, static_cast<int>(Type::MouseUp), {640, 200});
        engine_.Step();
    }
};

// Seen as soon as it starts (the opponent counter untouched); taps before the instruction shows
// and taps on the back button count for nothing; the first tap only takes the instruction away
// and starts the run, the second is the first speed-up.
TEST_F(RunTutorialTest, TheFirstTapStartsTheRunAndOnlyLaterTapsSpeedItUp) {
    Data().miniSavePlayerIndex = 2;
    engine_.LoadNow(RunTutorialScene::kSceneName);
    engine_.Step(20);
    EXPECT_FALSE(Saved().isTutorialRun);
    EXPECT_EQ(Saved().miniSavePlayerIndex, 2);
    EXPECT_EQ(Runner().Owner().Position(), RunCharacter::kPlayerStart);
    EXPECT_FALSE(Dusty()) << "the runner's mask waits for the first tap";
    TapTrack(child);
    EXPECT_FALSE(Tutorial()._isPlayable);
    EXPECT_FALSE(Runner().isRunning) << "a tap during the fade-in";

    ASSERT_TRUE(child.WaitUntil([] { return Tutorial()._isPlayable; }));
    EXPECT_TRUE(Tutorial().objTutorial->ActiveSelf());
    EXPECT_TRUE(EffectAlive("run_tami_play"));
    ASSERT_NO_FATAL_FAILURE(PressBackButtonAndSlideOff());
    EXPECT_TRUE(Tutorial().objTutorial->ActiveSelf()) << "a press on the back button is not the first tap";
    EXPECT_FALSE(Runner().isRunning);

    TapTrack(child);
    EXPECT_FALSE(Tutorial().objTutorial->ActiveSelf());
    EXPECT_TRUE(Runner().isRunning);
    EXPECT_TRUE(Dusty());
    EXPECT_FLOAT_EQ(Runner().model.speed, 1.5f) << "the first tap does not speed up";
    EXPECT_FALSE(EffectAlive("run_touch"));

    ASSERT_NO_FATAL_FAILURE(PressBackButtonAndSlideOff());
    EXPECT_FLOAT_EQ(Runner().model.speed, 1.5f) << "nor does a press on the back button";
    TapTrack(child);
    EXPECT_NEAR(Runner().model.speed, 1.5f + 0.8f - 0.04f, 0.045f);
    EXPECT_TRUE(EffectAlive("run_touch"));
}

// Over the line the runner cheers; 4 s later the race loads and meets the opponent the opening
// showed, and the camera has never gone past its tutorial bound.
TEST_F(RunTutorialTest, OverTheLineTheRaceLoads) {
    Data().miniSavePlayerIndex = 1;
    Open(RunTutorialScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([] { return Tutorial()._isPlayable; }));
    TapTrack(child);
    float cameraMax = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            cameraMax = std::max(cameraMax, Tutorial().runCamera->Owner().Position().x);
            return !Runner().isRunning;
        },
        30))
        << "without taps the runner still arrives";
    const double crossed = engine_->Time().Time();
    EXPECT_EQ(Runner()._rendering->GetAnimationName(), RunCharacter::kJoy);
    EXPECT_TRUE(EffectAlive("run_tami_win"));
    EXPECT_FLOAT_EQ(cameraMax, 4);
    ASSERT_TRUE(child.WaitUntil([] { return CommonOwn::SCENE_LOADING; }));
    EXPECT_NEAR(engine_->Time().Time() - crossed, 4, 0.1);
    ASSERT_TRUE(WaitForScene(RunScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return RunScene::Instance() && Race().listCharacters.size() == 2; }));
    EXPECT_EQ(Race().otherIndex, 1);
}

// Leaving by the back button still counts the tutorial as seen: the next visit of the tap race
// goes straight to the race.
TEST_F(RunTutorialTest, LeavingByTheBackButtonSkipsTheTutorialNextTime) {
    Open(RunTutorialScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([] { return Tutorial()._isPlayable; }));
    ASSERT_TRUE(child.TapUi(*engine_->Find(activity_buttons::kBackName)));
    ASSERT_TRUE(WaitForScene(MiniGameContents::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return MiniGameContents::Instance() != nullptr; }));
    ASSERT_TRUE(child.Tap(MiniGameContents::Instance()->listInteractive[2]->Owner()));
    ASSERT_TRUE(WaitForScene(MiniOpening::kSceneName));
    EXPECT_EQ(Data().nextGameScene, RunScene::kSceneName);
}

}  // namespace
}  // namespace lumeko::testing

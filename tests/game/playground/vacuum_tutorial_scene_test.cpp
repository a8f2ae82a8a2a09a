#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "game/playground/vacuum_scene.h"
#include "tests/game/playground/playground_fixture.h"
#include "tests/game/playground/vacuum_play.h"

namespace lumeko::testing {
namespace {

class VacuumTutorialTest : public PlaygroundTest {
protected:
    VacuumCleanerTutorial& Tutorial() { return *VacuumCleanerTutorial::Instance(); }
    VacuumCleanerCharacter& Tami() { return *Tutorial().tami; }
    /// The robot put onto the dust (a teleport), and the physics step meets them.
    void Take(VacuumCleanerItem& item) {
        Tami().Owner().SetPosition(item.Owner().Position());
        engine_.Step(3);
    }
};

// The flag is cleared and saved at the start; a press on the back button neither dismisses the
// instruction nor starts the robot, and leaving that way sends the next visit to the race.
TEST_F(VacuumTutorialTest, APressOnTheBackButtonStartsNothingAndTheTutorialCountsAsSeen) {
    ASSERT_TRUE(Data().isTutorialRobot);
    ASSERT_NO_FATAL_FAILURE(Open(VacuumCleanerTutorial::kSceneName));
    EXPECT_FALSE(Saved().isTutorialRobot);
    EXPECT_TRUE(Tutorial().tutorial->ActiveSelf());
    EXPECT_TRUE(EffectAlive("robot_tami_play"));
    EXPECT_EQ(Tami().Animation(), "idle");
    ASSERT_TRUE(child.WaitForTouch());

    engine::Object* back = engine_->Find(activity_buttons::kBackName);
    ASSERT_NE(back, nullptr);
    const auto pixel = ChildPlayer::UiScreenPoint(*back);
    ASSERT_TRUE(pixel);
    QueueMouse(engine_, static_cast<int>(engine::InputEvent::Type::MouseDown), *pixel);
    engine_.Step(3);
    EXPECT_TRUE(Tutorial().tutorial->ActiveSelf()) << "a touch on a button is not the first touch";
    EXPECT_FALSE(Tami().Enabled());
    EXPECT_TRUE(Tutorial().isFirst);
    QueueMouse(engine_, static_cast<int>(engine::InputEvent::Type::MouseUp), *pixel);
    ASSERT_TRUE(WaitForScene(MiniGameContents::kSceneName));
    EXPECT_FALSE(Data().isTutorialRobot) << "the next visit goes straight to the race";
}

// The first touch in the room dismisses the instruction and starts the robot, which drives
// while the finger is held; only the fourth dust ends it: the robot stops in its winning pose,
// takes no more dust, and 3 s later the race loads.
TEST_F(VacuumTutorialTest, TheFirstTouchStartsTheRobotAndTheFourthDustLoadsTheRace) {
    ASSERT_NO_FATAL_FAILURE(Open(VacuumCleanerTutorial::kSceneName));
    ASSERT_TRUE(child.WaitForTouch());
    ASSERT_GE(Tutorial().items.size(), 5u);
    const engine::Vec3 start = Tami().Owner().Position();
    child.PressAt({start.x + 3, start.y - 2});
    EXPECT_FALSE(Tutorial().tutorial->ActiveSelf());
    EXPECT_TRUE(Tami().Enabled());
    child.HoldSteps(10);
    EXPECT_GT(Tami().Owner().Position().x, start.x + 0.1f) << "it drives towards the held finger";
    EXPECT_TRUE(Tami()._isPressed);
    EXPECT_TRUE(Tami().objMoveEffect->ActiveSelf());
    child.Release();
    engine_.Step(2);

    for (int i = 0; i < 3; ++i)
        Take(*Tutorial().items[static_cast<size_t>(i)]);
    EXPECT_EQ(Tami().countCollect, 3);
    EXPECT_FALSE(Tami()._isFinish);
    Take(*Tutorial().items[3]);
    const double fourth = engine_->Time().Time();
    EXPECT_EQ(Tami().countCollect, 4);
    EXPECT_TRUE(Tami()._isFinish);
    EXPECT_EQ(Tami().Animation(), "ending_01");
    Take(*Tutorial().items[4]);
    EXPECT_EQ(Tami().countCollect, 4) << "a finished robot takes no more dust";
    engine_.StepSeconds(2.8);
    EXPECT_TRUE(SceneIs(VacuumCleanerTutorial::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return CommonOwn::SCENE_LOADING; }));
    EXPECT_NEAR(engine_->Time().Time() - fourth, 3, 0.1);
    ASSERT_TRUE(WaitForScene(VacuumCleanerScene::kSceneName));
}

// The shared play step finishes the tutorial by touch alone.
TEST_F(VacuumTutorialTest, ThePlayStepFinishesTheTutorialByTouch) {
    ASSERT_NO_FATAL_FAILURE(Open(VacuumCleanerTutorial::kSceneName));
    ASSERT_NO_FATAL_FAILURE(PlayVacuumTutorial(child));
    EXPECT_TRUE(SceneIs(VacuumCleanerScene::kSceneName));
}

}  // namespace
}  // namespace lumeko::testing

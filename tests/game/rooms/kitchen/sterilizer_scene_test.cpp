/*
 * Plays the sterilizer step by step through a simulated finger and checks state, animation, sound
 * and timing after each move. The tests follow the scene's order: the guide wiggles the door, a
 * pull shuts it, the button starts the machine, and the finish leads to the shelf.
 * SterilizerScene::state is the shared marker of that progress, and most waits poll it or the
 * door's animation. Times are measured from a moment noted in the test, with a few frames of slack
 * where stepping rounds them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "tests/game/rooms/kitchen/sterilizer_fixture.h"

namespace lumeko::testing {
namespace {

constexpr float kFrame = TestEngine::kFrame;

TEST_F(SterilizerTest, TheOpenStepWigglesTheDoorUnderTheArrowThenFreezesItOpenAndRepeatsEveryFourSeconds) {
    engine_.LoadNow(SterilizerScene::kSceneName);
    engine_.Step();
    EXPECT_FALSE(InputOn(Door())) << "the door takes no finger before the screen opens";
    EXPECT_EQ(DoorAnimation().TimeScale(), 0);

    ASSERT_TRUE(child.WaitUntil([this] { return DoorAnimation().CurrentAnimationName() == "move"; }));
    // Taken on the first frame seen with "move"; the arrow, freeze and repeat times below all
    // count from here.
    const double guideAt = engine_->Time().UnscaledTime();
    EXPECT_NEAR(guideAt, 1.0, 0.05) << "the guide starts as the screen opens";
    EXPECT_EQ(SterilizerScene::state, State::Open);
    EXPECT_TRUE(InputOn(Door()));
    EXPECT_TRUE(EffectAlive("kitchen_1_washer_door_guide"));
    EXPECT_EQ(DoorAnimation().TimeScale(), 1);

    engine::Object& arrow = *Scene()->arrow;
    const float restY = Scene()->_arrowPositionOriginal.y;
    EXPECT_TRUE(arrow.ActiveSelf());
    float lowest = restY;
    int drops = 0;
    float previous = restY;
    // The 2 s limit ends the loop even if the arrow is never hidden, leaving the failure to the
    // checks below.
    while (arrow.ActiveSelf() && engine_->Time().UnscaledTime() < guideAt + 2) {
        engine_.Step();
        const float y = arrow.LocalPosition().y;
        lowest = std::min(lowest, y);
        // Within a drop y only falls, so a rise of more than 0.3 in one frame marks the return to
        // the top.
        if (y > previous + 0.3f)
            ++drops;  // jumped back up for the second drop
        previous = y;
    }
    EXPECT_NEAR(engine_->Time().UnscaledTime() - guideAt, 2 * SterilizerScene::kArrowSeconds, 2 * kFrame)
        << "hidden after its second drop";
    EXPECT_NEAR(lowest, restY - SterilizerScene::kArrowDrop, 0.01f);
    EXPECT_EQ(drops, 1) << "two drops, with one jump back between them";
    // The arrow is hidden where its second drop ended and is not put back to rest at that point.
    EXPECT_FLOAT_EQ(arrow.LocalPosition().y, restY - SterilizerScene::kArrowDrop);

    ASSERT_TRUE(child.WaitUntil([this] { return DoorAnimation().TimeScale() == 0; }));
    EXPECT_NEAR(engine_->Time().UnscaledTime() - guideAt, SterilizerScene::kGuideSeconds, 2 * kFrame);
    EXPECT_FLOAT_EQ(CloseFraction(), 0) << "open, on the first moment of \"close\"";
    EXPECT_FALSE(Door()._isClosed) << "the wiggle ended before its own end";

    ASSERT_TRUE(child.WaitUntil([this] { return DoorAnimation().CurrentAnimationName() == "move"; }));
    // The interval runs from the start of one guide to the start of the next, not from the freeze.
    EXPECT_NEAR(engine_->Time().UnscaledTime() - guideAt, SceneMNG::kNonTouchSeconds, 0.05);
    EXPECT_TRUE(arrow.ActiveSelf());
}

struct PullCase {
    const char* name;
    float dy;              // finger movement after the press; negative is down
    float shownWhileHeld;  // part of "close" shown while held
    bool shuts;
};

class SterilizerPullTest : public SterilizerTest, public ::testing::WithParamInterface<PullCase> {};

// Each row presses the still door, moves the finger and then takes one of two paths. A shutting
// pull must drop the press and finish the swing alone; any other must show its share of "close",
// then rewind after the release and only then take a finger again.
TEST_P(SterilizerPullTest, APullScrubsTheDoorAndOnlyMoreThanTwoUnitsDownShutsIt) {
    const PullCase& c = GetParam();
    Open();
    WaitForStillDoor();
    const engine::Vec3 doorAt = Door().Owner().Position();
    // Only the shutting row may get false here, because the door lets go of the finger during the
    // move.
    ASSERT_TRUE(PullDoor(c.dy) || c.shuts);
    EXPECT_NEAR((Door().Owner().Position() - doorAt).Length(), 0, 1e-5f)
        << "the door never follows the finger";
    if (c.shuts) {
        EXPECT_TRUE(Door()._isDone);
        EXPECT_FALSE(child.Holding()) << "the press is dropped";
        EXPECT_FALSE(InputOn(Door()));
        child.Release();
        EXPECT_EQ(DoorAnimation().TimeScale(), 1) << "it swings shut by itself";
        const double pulledAt = engine_->Time().UnscaledTime();
        ASSERT_TRUE(child.WaitUntil([] { return SterilizerScene::state == State::Close; }));
        // The swing goes on from where the pull left it. At a tenth of "close" per unit, two units
        // show 0.2, which leaves about 0.8 of the duration, under the 0.85 limit; a restart from
        // the beginning would exceed it.
        EXPECT_LT(engine_->Time().UnscaledTime() - pulledAt, DoorAnimation().CurrentDuration() * 0.85);
        EXPECT_TRUE(Door()._isClosed);
        engine_.StepSeconds(0.1);
        EXPECT_LT(Scene()->sterilizerParent->LocalScale().y, 1) << "the machine squashes as the door shuts";
        EXPECT_FALSE(InputOn(Door()));
        return;
    }
    EXPECT_NEAR(CloseFraction(), c.shownWhileHeld, 0.005f);
    child.Release();
    EXPECT_FALSE(Door()._isDone);
    EXPECT_EQ(SterilizerScene::state, State::Open);
    const double releasedAt = engine_->Time().UnscaledTime();
    // The door opens at the speed it closes, so a shown part of 0.196 takes 0.196 of the duration
    // to undo.
    const float rewind = c.shownWhileHeld * DoorAnimation().CurrentDuration();
    // The upward pull has nothing to rewind, so there is no halfway point to look at.
    if (rewind > 0.1f) {
        engine_.StepSeconds(rewind / 2);
        EXPECT_NEAR(CloseFraction(), c.shownWhileHeld / 2, 0.03f) << "back open at the speed it closes";
        EXPECT_FALSE(InputOn(Door()));
        EXPECT_FALSE(child.PressAt(ChildPlayer::GrabPoint(Door().Owner()))) << "no press until fully open";
        child.Release();
    }
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Door()); }));
    EXPECT_NEAR(engine_->Time().UnscaledTime() - releasedAt, rewind, 3 * kFrame);
    EXPECT_FLOAT_EQ(CloseFraction(), 0);
    EXPECT_FALSE(Door()._isClosed);
}

// One unit down shows 0.1 of "close" and 1.96 units show 0.196, just short of the limit; 2.2 units
// pass it. An upward pull stays at 0 instead of going negative.
INSTANTIATE_TEST_SUITE_P(Pulls, SterilizerPullTest,
                         ::testing::Values(PullCase{"Upward", 1.0f, 0, false},
                                           PullCase{"OneDown", -1.0f, 0.1f, false},
                                           PullCase{"AlmostTwoDown", -1.96f, 0.196f, false},
                                           PullCase{"PastTwoDown", -2.2f, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SterilizerTest, PressedDuringTheHintsWiggleTheDoorJumpsOpenAndStaysThere) {
    Open();
    WaitForStillDoor();
    // The idle hint's guide, a little into its wiggle.
    ASSERT_TRUE(child.WaitUntil([this] {
        // Past 0.15 s the lid is away from its rest, so the press has a real jump to make.
        return DoorAnimation().CurrentAnimationName() == "move" && DoorAnimation().TrackTime() > 0.15f;
    }));
    ASSERT_TRUE(child.Press(Door().Owner()));
    EXPECT_FLOAT_EQ(CloseFraction(), 0);
    EXPECT_EQ(DoorAnimation().TimeScale(), 0);
    EXPECT_FALSE(Scene()->arrow->ActiveSelf());
    EXPECT_EQ(Scene()->arrow->LocalPosition(), Scene()->_arrowPositionOriginal);
    child.Hold(60);
    EXPECT_FLOAT_EQ(CloseFraction(), 0) << "the killed hint's guide does not come back";
    // The idle hint stays off for as long as the finger is down, however long that is; the release
    // starts its wait anew.
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
    child.Release();
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive()) << "re-armed at the release";
}

TEST_F(SterilizerTest, ADoorPulledShutDuringTheFirstWiggleStillShuts) {
    Open();
    // Late enough in the wiggle that the swing shut outlasts it.
    ASSERT_TRUE(child.WaitUntil([this] {
        return DoorAnimation().CurrentAnimationName() == "move" && DoorAnimation().TrackTime() > 0.45f;
    }));
    ASSERT_TRUE(child.Press(Door().Owner()));
    // The slower move leaves the finger on the door while the wiggle's own time is still running.
    child.MoveBy({0, -2.4f}, 0.5f);
    child.Release();
    ASSERT_TRUE(Door()._isDone);
    // Guards the test's premise: the guide starts at 1 s, so a pull after this moment would no
    // longer overlap it.
    ASSERT_LT(engine_->Time().UnscaledTime(), 1 + SterilizerScene::kGuideSeconds)
        << "pulled before the wiggle's end";
    // If the guide's end still froze the door, the swing would stop halfway and Close would never
    // be reached.
    ASSERT_TRUE(child.WaitUntil([] { return SterilizerScene::state == State::Close; }));
}

// Tries the button in each step: it is ignored in Open, taken in Close, and ignored again in Move
// and Finish. The sprite shows which: listSprite[0] is up and listSprite[1] is pressed.
TEST_F(SterilizerTest, TheButtonIsTakenOnceTheDoorIsShutAndOnlyOnceThenTheMachineRunsAndTheShelfFollows) {
    Open();
    WaitForStillDoor();
    ASSERT_TRUE(child.Press(Button().Owner()));
    child.Hold(15);
    EXPECT_GT(Button().Owner().LocalScale().x, 1.05f) << "the press scaling still shows";
    child.Release();
    EXPECT_EQ(SterilizerScene::state, State::Open);
    EXPECT_FALSE(Button()._isPressed);
    EXPECT_EQ(Scene()->rendererBtn->GetSprite(), Button().listSprite[0]);
    EXPECT_FALSE(EffectAlive("kitchen_1_washer_select"));

    CloseDoor();
    // The idle hint now pulses the button.
    engine_.StepSeconds(SceneMNG::kNonTouchSeconds + 0.1);
    EXPECT_TRUE(EffectAlive("kitchen_1_washer_guide"));
    EXPECT_GT(Scene()->rendererBtn->Owner().LocalScale().x, 1.0f);

    ASSERT_TRUE(child.Tap(Button().Owner()));
    EXPECT_EQ(SterilizerScene::state, State::Move);
    EXPECT_TRUE(Button()._isPressed);
    EXPECT_EQ(Scene()->rendererBtn->GetSprite(), Button().listSprite[1]);
    EXPECT_TRUE(EffectAlive("kitchen_1_washer_select"));
    EXPECT_TRUE(EffectAlive("kitchen_1_washer"));
    EXPECT_TRUE(Scene()->particlePower->ActiveSelf());
    EXPECT_TRUE(Scene()->particleSteam->ActiveSelf());
    for (const auto* part : {&Scene()->animHead, &Scene()->animBack, &Scene()->animFront})
        EXPECT_EQ((*part)->CurrentAnimationName(), "on");
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive()) << "no hint while the machine runs";
    const double startedAt = engine_->Time().UnscaledTime();
    // Kept to compare after the second tap: a restarted run would put another tween in its place,
    // even with the state unchanged.
    const engine::Tween run = Scene()->StepSequence();

    ASSERT_TRUE(child.Tap(Button().Owner()));
    EXPECT_EQ(SterilizerScene::state, State::Move) << "a second tap does nothing";
    EXPECT_EQ(Scene()->StepSequence(), run);

    ASSERT_TRUE(child.WaitUntil([] { return SterilizerScene::state == State::Finish; }));
    EXPECT_NEAR(engine_->Time().UnscaledTime() - startedAt, SterilizerScene::kRunSeconds, 0.1);
    EXPECT_EQ(Scene()->rendererBtn->GetSprite(), Button().listSprite[0]) << "the button pops back up";
    EXPECT_TRUE(Scene()->particleFull->ActiveSelf());
    ASSERT_TRUE(child.Tap(Button().Owner()));
    EXPECT_EQ(SterilizerScene::state, State::Finish);

    const double finishAt = engine_->Time().UnscaledTime();
    ASSERT_TRUE(
        child.WaitUntil([this] { return engine_->ActiveSceneName() == SterilizerScene::kNextScene; }));
    EXPECT_NEAR(engine_->Time().UnscaledTime() - finishAt, SterilizerScene::kFinishSeconds + 1, 0.1)
        << "3.5 s, then the 1 s white fade";
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

struct CornerCase {
    const char* name;
    const char* button;
    const char* target;
    // Expected STAGE_CLEAR after leaving: true for Skip, false for Back.
    bool clear;
};

class SterilizerCornerTest : public SterilizerTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(SterilizerCornerTest, CornerButtonLeavesForItsScene) {
    const CornerCase& c = GetParam();
    // Connects touch input to the UI before the corner button is tapped, since that tap goes
    // through TapUi and not through a world object.
    engine::FeedUiFromInput(*engine_);
    Open();
    engine::Object* button = engine_->Find(c.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(child.TapUi(*button));
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == c.target; }));
    EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "no activity index before the shelf";
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SterilizerCornerTest,
    ::testing::Values(CornerCase{"Back", activity_buttons::kBackName, SterilizerScene::kHubScene, false},
                      CornerCase{"Skip", activity_buttons::kSkipName, SterilizerScene::kNextScene, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include "framework/sound/sound_manager.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Sound::SoundManager;

class ToiletPlungerTest : public ToiletTest {
protected:
    void SetUp() override {
        Open();
        KillFliesDirectly();
        WaitForStep(State::Plunge);
    }
    ToiletPlunger& Plunger() { return *Scene()->plunger; }
    engine::Object& Ball() { return *Plunger().trBall; }
    Vec3 Settled() { return Drain().Position() + ToiletPlunger::kOnDrain; }
};

// Carried onto the drain, the plunger is let go, pulled into place and pressed down; its input
// stays off through the whole settle (a press then reaches nothing), and comes on at its end.
TEST_F(ToiletPlungerTest, StickingSettlesOnTheDrainWithTheInputOffUntilTheSettleEnds) {
    ToiletPlunger& plunger = Plunger();
    ASSERT_TRUE(child.Press(plunger.Owner()));
    const Vec2 grab = child.Pointer() - plunger.Owner().Position().XY();
    child.MoveTo(Settled().XY() + Vec2{0.4f, 0.3f} + grab);
    ASSERT_TRUE(child.WaitUntil([&] { return plunger.isStick; }));
    EXPECT_FALSE(child.Holding()) << "the stick lets go of the finger";
    child.Release();
    const double stuck = engine_->Time().Time();
    bool inputCameOnEarly = false, pressedMidSettle = false;
    while (plunger.IsSettling() && engine_->Time().Time() - stuck < 2) {
        inputCameOnEarly = inputCameOnEarly || InputOn(plunger);
        if (!pressedMidSettle && engine_->Time().Time() - stuck > 0.45) {
            pressedMidSettle = true;
            child.PressAt(plunger.Owner().Position().XY() + Vec2{0, -1.6f});
            EXPECT_FALSE(plunger.isPressed) << "a press mid-settle reaches nothing";
            child.Release();
        } else {
            engine_.Step();
        }
    }
    EXPECT_FALSE(inputCameOnEarly);
    EXPECT_NEAR(engine_->Time().Time() - stuck, 0.6, 0.1);
    EXPECT_TRUE(InputOn(plunger));
    EXPECT_LT((plunger.Owner().Position() - Settled()).Length(), 0.01f);
    EXPECT_FALSE(plunger.isBiggerOnClick);
    EXPECT_TRUE(EffectAlive("bathroom_1_plunger_stick"));
    EXPECT_EQ(plunger._animation->CurrentAnimationName(), "stick");
}

// A pull follows the finger with "up" and the ball (downward holds at 0); let go, it plays
// back at real speed with the ball, the input off until it is at the start.
TEST_F(ToiletPlungerTest, APullShowsUpAndLiftsTheBallAndLettingGoPlaysItBack) {
    StickPlunger();
    ToiletPlunger& plunger = Plunger();
    const Vec3 ballStart = Ball().Position();
    ASSERT_TRUE(child.Press(plunger.Owner()));
    const Vec3 pressedAt = plunger.Owner().Position();
    child.MoveBy({0, -0.6f});
    EXPECT_FLOAT_EQ(plunger._animation->TrackTime(0), 0) << "a downward drag holds at 0";
    EXPECT_NEAR(Ball().Position().y, ballStart.y, 0.001f);
    const float pull = plunger.UpLength();  // half the boom distance
    child.MoveBy({0, 0.6f + pull});
    const float d = pull;  // net rise of the finger since the press
    EXPECT_NEAR(plunger._animation->TrackTime(0), d * 0.5f, 0.03f);
    EXPECT_NEAR(Ball().Position().y, ballStart.y + d / 5, 0.01f);
    EXPECT_LT((plunger.Owner().Position() - pressedAt).Length(), 0.001f) << "it does not follow the finger";
    child.Hold(2);
    EXPECT_TRUE(EffectAlive("bathroom_1_plunger_pull"));

    const double let = engine_->Time().Time();
    child.Release();
    ASSERT_TRUE(child.WaitUntil([&] { return InputOn(plunger); }));
    EXPECT_NEAR(engine_->Time().Time() - let, pull * 0.5, 0.06) << "back at real speed";
    EXPECT_NEAR(Ball().Position().y, ballStart.y, 0.001f);
    EXPECT_FALSE(plunger.HasBoomed());
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive()) << "no hint after letting go of the stuck plunger";
}

// Past twice the length of "up", the ball bursts: the touch is dropped, the plunger leaves
// upward with the ball, the dirty water clears and the spray step comes 1 s after the boom.
TEST_F(ToiletPlungerTest, TheBoomDropsTheTouchClearsTheWaterAndTheSprayStepFollowsASecondLater) {
    StickPlunger();
    ToiletPlunger& plunger = Plunger();
    ASSERT_TRUE(child.Press(plunger.Owner()));
    ASSERT_TRUE(child.MoveBy({0, 2 * plunger.UpLength() - 0.1f}, 0.1f));
    EXPECT_FALSE(plunger.HasBoomed()) << "not yet past twice the length of up";
    child.MoveBy({0, 0.4f}, 0.1f);
    ASSERT_TRUE(plunger.HasBoomed());
    const double boom = engine_->Time().Time();
    EXPECT_FALSE(InputOn(plunger));
    EXPECT_FALSE(child.Holding()) << "the touch is dropped";
    EXPECT_TRUE(EffectAlive("bathroom_1_plunger_boom"));
    EXPECT_FALSE(EffectAlive("bathroom_1_plunger_pull"));
    child.MoveBy({0, 0.5f});
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Cleaner; }));
    EXPECT_NEAR(engine_->Time().Time() - boom, 1.0, 0.05);
    EXPECT_NEAR(plunger.Owner().Position().y, ToiletPlunger::kLeaveY, 0.01f);
    EXPECT_GT(Ball().Position().y, 4) << "the ball leaves with it";
    auto* front = Scene()->waterFront->_skeletonAnimation.Get();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->SlotColor("water_dirty_front").a, 0) << "the dirty water has cleared";
}

// Dropped off the drain, the plunger flies back to where it was picked up in 0.3 s, its input
// off on the way; the hand comes back and so does the hint.
TEST_F(ToiletPlungerTest, DroppedOffTheDrainItFliesBackWithItsInputOffOnTheWay) {
    ToiletPlunger& plunger = Plunger();
    const Vec3 home = plunger.Owner().Position();
    ASSERT_TRUE(child.Press(plunger.Owner()));
    child.MoveBy({-1.5f, 1.0f});
    child.Release();
    EXPECT_FALSE(plunger.isStick);
    EXPECT_TRUE(EffectAlive("bathroom_1_plunger_put"));
    EXPECT_FALSE(InputOn(plunger));
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive());
    engine_.StepSeconds(0.15);
    EXPECT_FALSE(InputOn(plunger)) << "not pressable mid-flight";
    engine_.StepSeconds(0.2);
    EXPECT_TRUE(InputOn(plunger));
    EXPECT_LT((plunger.Owner().Position() - home).Length(), 0.01f);
    EXPECT_FLOAT_EQ(Ball().LocalScale().x, 1) << "the pulse stopped";
}

// The pull sound plays one at a time for as long as its clip lasts; a clip of no length
// (missing) holds nothing back.
TEST_F(ToiletPlungerTest, ThePullSoundHoldsForItsClipsLengthOnly) {
    StickPlunger();
    ToiletPlunger& plunger = Plunger();
    ASSERT_TRUE(child.Press(plunger.Owner()));
    child.MoveBy({0, 0.3f});
    child.Hold(1);
    const float length = SoundManager::Instance().GetEffectLength("bathroom_1_plunger_pull");
    EXPECT_EQ(plunger._isPullPlaying, length > 0);
    child.Hold(static_cast<int>(length * 60) + 3);
    EXPECT_FALSE(plunger._isPullPlaying);
    child.Release();
}

// Without an animation on its track a rewind is already at its start: one frame, input on.
TEST_F(ToiletPlungerTest, ARewindWithNothingPlayingEndsAtOnce) {
    ToiletPlunger& plunger = Plunger();
    plunger._animation->ClearTracks();
    plunger.StartRoutine(plunger.CRewind());
    EXPECT_FALSE(InputOn(plunger));
    engine_.Step();
    engine_.Step();
    EXPECT_TRUE(InputOn(plunger));
}

// The stuck hint shows the pull arrow rising; killing the hint mid-move hides it at once.
TEST_F(ToiletPlungerTest, TheStuckHintRaisesTheArrowAndAKillHidesItMidMove) {
    StickPlunger();
    engine::Object& arrow = *Scene()->guideArrow;
    engine_.StepSeconds(4.5);
    ASSERT_TRUE(arrow.ActiveSelf());
    EXPECT_GT(arrow.Position().y, ToiletScene::kArrowStart.y + 0.1f);
    EXPECT_LT(arrow.Position().y, ToiletScene::kArrowTop);
    Scene()->KillNonTouchSequence();
    EXPECT_FALSE(arrow.ActiveSelf());
}

}  // namespace
}  // namespace lumeko::testing

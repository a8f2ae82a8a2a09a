/*
 * Covers the roller step, its way back to the hub, and the two ways of skipping. Some tests roll
 * over feathers with the finger; others hand them to SetFeather directly, which makes the number
 * and moment of the pick-ups exact. The tenth pick-up finishes the scene within the call, while
 * falling feathers, the puff and the return to the hub need frames to run. The skip tests use the
 * plain fixture and walk the scene's states from the vacuum to the roller.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/input_feed.h"
#include "framework/sound/sound_extension.h"
#include "tests/game/rooms/living/guide_hand_checks.h"
#include "tests/game/rooms/living/sofa_fixture.h"

namespace lumeko::testing {
namespace {

class SofaRollerTest : public SofaTest {
protected:
    /// Rolls the held roller so its pick-up zone lies on the feather, and holds it there.
    bool RollOver(const engine::Object& feather) {
        // The pick-up zone and the finger both sit off the roller's origin. For a feather at (3,
        // 1), a zone at (0, 0.5) and a grab of (0.2, -1), the roller goes to (3, 0.5) and the
        // pointer to (3.2, -0.5).
        const engine::Vec2 grab = child.Pointer() - TheRoller().Owner().Position().XY();
        const engine::Vec2 zone = TheRoller().inner->Owner().LocalPosition().XY();
        if (!child.MoveTo(feather.Position().XY() - zone + grab)) return false;
        child.HoldSteps();
        return true;
    }
    engine::Object& FeatherObject(int i) { return TheRoller().listFeather[static_cast<size_t>(i)]->Owner(); }
};

TEST_F(SofaRollerTest, GuideHandComesWithTheRollerAndLeavesAtTheFirstPressOnly) {
    Open();
    ReachRoller();
    engine::Object& hand = *Scene()->tamiHand;
    EXPECT_TRUE(hand.ActiveSelf());
    EXPECT_TRUE(HandInView(*engine_, hand)) << "the whole hand shows in the sofa's view";
    EXPECT_LT((Fingertip(hand) - ChildPlayer::GrabPoint(TheRoller().Owner())).Length(), 0.01f)
        << "it points where the child presses the roller";
    EXPECT_FALSE(TheRoller().inner->collider2D->Enabled()) << "nothing is picked up before the first press";
    ASSERT_TRUE(child.Press(TheRoller().Owner()));
    EXPECT_TRUE(TheRoller().inner->collider2D->Enabled());
    child.Release();
    // The hand needs a moment to leave after the first press. Its position is then kept, so the
    // second press can be shown to start no further movement.
    engine_.StepSeconds(0.35);
    EXPECT_TRUE(HandOutOfView(*engine_, hand));
    const engine::Vec3 away = hand.Position();
    ASSERT_TRUE(child.Press(TheRoller().Owner()));
    child.Release();
    engine_.StepSeconds(0.35);
    EXPECT_LT(engine::Distance(hand.Position(), away), 1e-3f) << "a second press leaves it";
}

TEST_F(SofaRollerTest, HeldStillTheRollerStillRollsAndTurnsWhatItCarries) {
    Open();
    ReachRoller();
    ASSERT_TRUE(child.Press(TheRoller().Owner()));
    ASSERT_TRUE(RollOver(FeatherObject(0)));
    // Several feathers may lie under the zone at once, so the count is checked for at least one,
    // and the first attached is followed.
    ASSERT_GE(TheRoller()._featherCount, 1);
    Feather& feather = *TheRoller()._listAttach[0];
    const float y = feather.Owner().LocalPosition().y;
    // The finger does not move during this frame, so the fall of the feather comes from the
    // roller's own turning.
    child.Hold(1);
    EXPECT_LT(feather.Owner().LocalPosition().y, y);
    EXPECT_TRUE(Norvu::Module::Sound::SoundManager::Instance().GetExtension().IsPlaying(Roller::kTapeSound));
    EXPECT_EQ(TheRoller()._anim->CurrentAnimationName(0), "move_01");
    child.Release();
    EXPECT_FALSE(Norvu::Module::Sound::SoundManager::Instance().GetExtension().IsPlaying(Roller::kTapeSound));
}

TEST_F(SofaRollerTest, TheTenthFeatherLetsGoOfTheFingerAndFinishesOnTheHub) {
    Open();
    ReachRoller();
    ASSERT_EQ(TheRoller().listFeather.size(), 10u);
    ASSERT_TRUE(child.Press(TheRoller().Owner()));  // held where it rests, away from the feathers
    // Direct calls stand for the pick-ups. Holding the roller away from the feathers keeps its
    // collider from adding more, which would spoil the count of nine.
    for (int i = 0; i < 9; ++i) TheRoller().SetFeather(FeatherObject(i));
    child.Hold(2);
    EXPECT_EQ(TheRoller()._featherCount, 9);
    EXPECT_EQ(Scene()->_state, State::Roller);
    EXPECT_TRUE(child.Holding());
    // The state, the input, the grip and the sound are all checked without a frame in between, so
    // the whole ending has to happen inside this call.
    TheRoller().SetFeather(FeatherObject(9));
    EXPECT_EQ(Scene()->_state, State::Finish);
    EXPECT_FALSE(InputOn(TheRoller()));
    EXPECT_FALSE(child.Holding()) << "the roller lets go of the finger";
    EXPECT_FALSE(TheRoller()._isSpinning);
    EXPECT_FALSE(Norvu::Module::Sound::SoundManager::Instance().GetExtension().IsPlaying(Roller::kTapeSound));
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive()) << "no Roller hint left armed";
    child.Release();

    // Finish: no guide and no pulse however long; the hub 1.5 + 0.8 (slide out) + 3 s later.
    const double finishAt = engine_->Time().UnscaledTime();
    // 4.9 s is still short of the 5.3 s at which the hub loads, so the sofa scene must still be
    // the active one, with the roller at its normal size.
    engine_.StepSeconds(4.9);
    EXPECT_FALSE(EffectAlive("living_3_tape_guide"));
    EXPECT_NEAR(TheRoller().Owner().LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(engine_->ActiveSceneName(), SofaScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SofaScene::kHubScene; }));
    EXPECT_NEAR(engine_->Time().UnscaledTime() - finishAt, 5.3, 0.05);
    // The hub learns from these static values which room it is entered from and whether that room
    // was completed.
    EXPECT_EQ(DataMNG::STAGE_FROM, SofaScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

TEST_F(SofaRollerTest, TwoPickUpsCloseTogetherMakeOnePuffThatEndsAfterTheSecond) {
    Open();
    ReachRoller();
    Roller& roller = TheRoller();
    roller.SetFeather(FeatherObject(0));
    EXPECT_FLOAT_EQ(roller.particleRoller->rateOverTime, Roller::kPuffRate);
    // The second pick-up falls 0.2 s into the puff. The rate is still on at 0.5 s and off at 0.6 s
    // after the first, so the puff outlasts the second pick-up without being started over.
    engine_.StepSeconds(0.2);
    roller.SetFeather(FeatherObject(1));
    engine_.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(roller.particleRoller->rateOverTime, Roller::kPuffRate) << "the running puff goes on";
    engine_.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(roller.particleRoller->rateOverTime, 0);
}

TEST_F(SofaRollerTest, FeathersFallAcrossTheRollerAndOnlyEveryThirdKeepsCircling) {
    Open();
    ReachRoller();
    Roller& roller = TheRoller();
    ASSERT_TRUE(child.Press(roller.Owner()));
    for (int i = 0; i < 4; ++i) roller.SetFeather(FeatherObject(i));
    // From 1.14 to below 0.1 at 0.7 / 30 a frame: 45 frames.
    child.Hold(44);
    // After 44 frames the height is about 0.113, still over the limit; frame 45 brings it to 0.09.
    // The check two frames later is past that point.
    EXPECT_TRUE(FeatherObject(3).ActiveSelf());
    child.Hold(2);
    EXPECT_FALSE(FeatherObject(3).ActiveSelf()) << "the 4th drops off";
    EXPECT_FALSE(FeatherObject(0).ActiveSelf());
    EXPECT_TRUE(FeatherObject(2).ActiveSelf()) << "the 3rd starts again";
    // Starting again puts the third feather back near 1.14, and the frame or so since then has
    // taken off little.
    EXPECT_GT(FeatherObject(2).LocalPosition().y, 1.0f);
    child.Release();
}

TEST_F(SofaTest, SkipMovesOnOneStepSwitchingTheToolOffAndStopsAtRoller) {
    Open();
    Scene()->Skip();
    EXPECT_EQ(Scene()->_state, State::Vacuum) << "ignored while the step sets up";
    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    ASSERT_TRUE(child.Press(TheVacuum().Owner()));
    ASSERT_TRUE(TheVacuum().IsCheckRunning());
    Scene()->Skip();
    EXPECT_EQ(Scene()->_state, State::Cotton);
    EXPECT_FALSE(InputOn(TheVacuum()));
    EXPECT_FALSE(TheVacuum().IsCheckRunning());
    EXPECT_FALSE(child.Holding());
    child.Release();
    // Only the state right after the current one is accepted. From Cotton, Roller would jump over
    // Needle and Vacuum would go back, so both calls leave the state alone.
    Scene()->SetState(State::Roller);
    EXPECT_EQ(Scene()->_state, State::Cotton) << "not the next state";
    Scene()->SetState(State::Vacuum);
    EXPECT_EQ(Scene()->_state, State::Cotton);

    WaitForBasket();
    Scene()->Skip();
    EXPECT_EQ(Scene()->_state, State::Needle);
    EXPECT_FALSE(InputOn(Basket()));
    ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()));
    // Accepting input is not enough here: Skip is ignored as long as the step's own sequence runs,
    // so that must have ended too.
    ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
    Scene()->Skip();
    EXPECT_EQ(Scene()->_state, State::Roller);
    EXPECT_FALSE(InputOn(TheNeedle()));
    EXPECT_FALSE(TheNeedle().isCheckingPass);
    ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
    Scene()->Skip();
    EXPECT_EQ(Scene()->_state, State::Roller) << "Roller is as far as skipping goes";
}

TEST_F(SofaTest, SkipButtonCountsTheSofaAsCleanedAndTheBackButtonDoesNot) {
    // The back button is a UI element, so the simulated touches have to reach the UI as well as
    // the scene.
    engine::FeedUiFromInput(*engine_);
    struct Case {
        bool skip;
        bool clear;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // The second round begins right after the first one's change of scene, whose loading
        // screen has to be gone first.
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        // The values are static and outlive a scene. Without the reset, the first case's
        // STAGE_CLEAR of true could still stand when the second expects false.
        DataMNG::ResetHandOverValues();
        Open();
        ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
        if (c.skip) {
            Scene()->SkipScene(SofaScene::kHubScene);
        } else {
            // The back button stays in the corner of the camera, which now looks at the seat.
            engine::Object* back = engine_->Find("BackButton");
            ASSERT_NE(back, nullptr);
            ASSERT_TRUE(child.TapUi(*back));
        }
        ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SofaScene::kHubScene; }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear) << c.skip;
        EXPECT_EQ(DataMNG::STAGE_FROM, SofaScene::kSceneIndex) << c.skip;
    }
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Checks the vacuum and cotton steps against the clock and against the finger. Timed tests step to
 * just before and just after a moment, so that an action coming early fails as surely as a late
 * one. The vacuum tests compare the dust count around each movement, and the cotton tests follow a
 * ball from the press on the basket through its hop to the seat's new picture. Two counters matter
 * there: cottonCount goes up when a ball is released over the hole, _cottonIn when it lands.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "framework/input/input_manager.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "tests/game/rooms/living/sofa_fixture.h"

namespace lumeko::testing {
namespace {

engine::Vec3 CameraPosition() {
    return Norvu::Module::ScreenEffect::FindMainCamera(engine::Engine::Current())->Owner().Position();
}

TEST_F(SofaTest, VacuumStepLooksDownAndFreesTheVacuumThreeSecondsAfterTheScreenOpens) {
    Open();
    EXPECT_EQ(Scene()->_state, State::Vacuum);
    EXPECT_FALSE(InputOn(TheVacuum())) << "inactive from AfterFade";
    // The place is read before the slide-in starts, since the final position is checked relative
    // to it.
    const engine::Vec2 home = TheVacuum().Owner().Position().XY();
    engine_.StepSeconds(1.6);  // 0.5 s wait + 1 s camera move
    EXPECT_NEAR(CameraPosition().y, SofaScene::kCameraSeat.y, 1e-3f);
    // This makes 2.8 s of the 3 s set-up: the camera has arrived, but the vacuum must not take a
    // touch yet.
    engine_.StepSeconds(1.2);
    EXPECT_FALSE(InputOn(TheVacuum())) << "still sliding in";
    EXPECT_FALSE(child.PressAt(TheVacuum().Owner().Position().XY())) << "a touch during the slide-in does nothing";
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(TheVacuum()); }));
    EXPECT_NEAR(engine_->Time().UnscaledTime(), 4.0, 0.02) << "1 s fade-in, then 0.5 + 1 + 1 + 0.5 s";
    EXPECT_NEAR(TheVacuum().Owner().Position().x, home.x - 5, 1e-3f);
    // The idle hint pulses the vacuum with its guide sound 4 s after the step is set up.
    engine_.StepSeconds(3.9);
    // Measured from the moment input came on, the two steps stand at 3.9 and 4.1 s, on either side
    // of the 4 s hint.
    EXPECT_FALSE(EffectAlive("living_3_cleaner_guide"));
    engine_.StepSeconds(0.2);
    EXPECT_TRUE(EffectAlive("living_3_cleaner_guide"));
    EXPECT_GT(TheVacuum().Owner().LocalScale().x, 1.0f);
}

TEST_F(SofaTest, VacuumErasesOnlyWhereItMovesAndHumsWhileHeld) {
    Open();
    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    // The tests compare counts instead of expecting a fixed number, so they do not depend on how
    // much dust the picture holds.
    const int dustBefore = Dust().DustCount();
    ASSERT_TRUE(child.Press(TheVacuum().Owner()));
    child.Hold(10);
    EXPECT_EQ(Dust().DustCount(), dustBefore) << "holding still draws nothing";
    EXPECT_FALSE(TheVacuum()._isPlayingParticle) << "and starts no suction burst";
    EXPECT_TRUE(EffectAlive(Vacuum::kCleanerSound));
    ASSERT_TRUE(child.MoveBy({-3, 1}));
    EXPECT_LT(Dust().DustCount(), dustBefore);
    EXPECT_TRUE(TheVacuum()._isPlayingParticle);
    EXPECT_FLOAT_EQ(TheVacuum().particle->rateOverTime, Vacuum::kSuctionRate);
    child.Release();
    EXPECT_FALSE(EffectAlive(Vacuum::kCleanerSound)) << "the hum stops at the release";
    EXPECT_FLOAT_EQ(TheVacuum().particle->rateOverTime, 0);

    // Pressed again elsewhere: the new stroke starts there, no line from the old release point.
    const int dustAfterFirst = Dust().DustCount();
    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    ASSERT_TRUE(child.Press(TheVacuum().Owner()));
    // A line from the old release point to the new press would erase dust here even though the
    // finger rests.
    child.Hold(3);
    EXPECT_EQ(Dust().DustCount(), dustAfterFirst);
    child.Release();
}

TEST_F(SofaTest, ClearCheckEndsTheStepWhileHeldOnceASecondFromTheFirstPress) {
    Open();
    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    ASSERT_TRUE(child.Press(TheVacuum().Owner()));
    // The release does not stop the check: it goes on ticking from the first press, which the next
    // lines rely on.
    child.Release();
    ASSERT_TRUE(TheVacuum().IsCheckRunning());
    engine_.StepSeconds(0.5);
    ASSERT_TRUE(child.Press(TheVacuum().Owner()));  // a second press starts no second check
    EraseAllDust();
    ASSERT_TRUE(child.MoveBy({-0.5f, 0}));
    const double pressedAt = engine_->Time().UnscaledTime();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Cotton; }));
    // The first check's tick is at most about half a second away by now. A check started by the
    // second press would need a full second and miss the 0.6 s limit.
    EXPECT_LT(engine_->Time().UnscaledTime() - pressedAt, 0.6) << "the first check's one-second tick, not a second check's";
    EXPECT_FALSE(TheVacuum().isPressed);
    EXPECT_FALSE(InputOn(TheVacuum()));
    EXPECT_FALSE(child.Holding()) << "the press is dropped with the input";
    EXPECT_FALSE(EffectAlive(Vacuum::kCleanerSound));
    EXPECT_FALSE(TheVacuum().IsCheckRunning());
    const int dust = Dust().DustCount();
    // The finger is still moving on the screen, but the vacuum has dropped it, so the dust count
    // must not change.
    child.MoveBy({2, 0});
    EXPECT_EQ(Dust().DustCount(), dust) << "no drawing after the end";
    child.Release();
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(Dust()._sketchRenderer->GetColor().a, 0, 1e-3f) << "the dust fades out";
}

TEST_F(SofaTest, CottonStepGoesUpAndArmsTheHintOnlyOnceThePopupHasOpened) {
    Open();
    ReachCotton();
    const double cottonAt = engine_->Time().UnscaledTime();
    // The slide ends at 1.8 s, so 1.85 s finds the vacuum at rest beyond the edge. The edge is
    // read from the resolution manager because it depends on the screen's shape.
    engine_.StepSeconds(1.85);  // 1 s, then the 0.8 s slide out past the right edge
    const float rightEdge = Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize().x;
    EXPECT_GT(rightEdge, 6);
    EXPECT_NEAR(TheVacuum().Owner().Position().x, rightEdge + 2.5f, 1e-3f) << "the vacuum has slid out";
    EXPECT_TRUE(Scene()->particleDustDone->ActiveSelf());
    // 1 + 0.8 + 2.5 + 1 (camera) + 1, then the popup opens over 0.5 + 0.5 + 0.5 s.
    ASSERT_TRUE(child.WaitUntil([this] { return Popup().Owner().ActiveSelf(); }));
    // The parts add up to 1 + 0.8 + 2.5 + 1 + 1 = 6.3 s from the start of the step.
    EXPECT_NEAR(engine_->Time().UnscaledTime() - cottonAt, 6.3, 0.05);
    EXPECT_NEAR(CameraPosition().y, SofaScene::kCameraSofa.y, 1e-3f);
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive()) << "no hint while the popup opens";
    engine_.StepSeconds(1.45);
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
    // The popup takes 1.5 s to open: the hint is still off at 1.45 s and on at 1.55 s.
    engine_.StepSeconds(0.1);
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive());
    EXPECT_NEAR(Popup().objectPop->LocalPosition().y, PopupSofa::kPopOpenLocal.y, 1e-4f);
    EXPECT_NEAR(Popup().rendererBg->GetColor().a, PopupSofa::kBackgroundAlpha, 1e-3f);
    // The needle is already in its waiting place during the cotton step, above its first guide.
    EXPECT_NEAR(TheNeedle().Owner().Position().y, TheNeedle().listGuide[0]->Position().y + Needle::kWaitAbove, 1e-4f);
}

TEST_F(SofaTest, BallsFillTheSeatEveryOtherLandingAndTheEighthLandingMovesOnOnce) {
    Open();
    ReachCotton();
    WaitForBasket();
    // The picture index is the number of landed balls divided by two, rounded down: one ball gives
    // 0, two and three give 1, and eight give 4.
    const int expected[8] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(DropBall());
        CottonObject& ball = *Basket().listCotton[static_cast<size_t>(i)];
        EXPECT_TRUE(ball.IsLanding());
        EXPECT_FALSE(InputOn(ball)) << "no grab during the hop";
        // Waiting for the count matters, because the pictures and the state change at the landing
        // and not at the release.
        ASSERT_TRUE(child.WaitUntil([&] { return Basket()._cottonIn == i + 1; }));
        EXPECT_EQ(Basket().rendererSofa->GetSprite(), Basket().listSpriteSofa[static_cast<size_t>(expected[i])]) << i;
        EXPECT_EQ(Basket().rendererCotton->GetSprite(), Basket().listSpriteCotton[static_cast<size_t>(expected[i])]) << i;
        EXPECT_EQ(Scene()->_state, i < 7 ? State::Cotton : State::Needle) << i;
    }
    // A late landing report cannot run the Needle step a second time.
    const engine::Tween needleStep = Scene()->StepSequence();
    // The step's tween was kept just before this call. Finding the same one afterwards shows that
    // the step was not started over.
    Basket().PutCotton();
    EXPECT_EQ(Scene()->_state, State::Needle);
    EXPECT_EQ(Scene()->StepSequence(), needleStep);
    // After eight releases a press hands out nothing and does not stop the hint.
    engine_.StepSeconds(0.1);
    // The hint is armed by hand, so that a press which wrongly stopped it would be noticed.
    Scene()->SetNonTouchSequence();
    ASSERT_TRUE(child.Press(Basket().Owner()));
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive());
    child.Release();
    EXPECT_EQ(Basket().cottonCount, 8);
}

TEST_F(SofaTest, TheNextBallComesWhileTheLastStillHopsAndASecondSquashCompletesTheFirst) {
    Open();
    ReachCotton();
    WaitForBasket();
    ASSERT_TRUE(DropBall());
    ASSERT_TRUE(Basket().listCotton[0]->IsLanding());
    ASSERT_TRUE(child.Press(Basket().Owner()));
    // The finger presses the basket, yet the press ends up on the ball it hands out, here the
    // second one.
    EXPECT_EQ(Norvu::Module::Input::InputManager::Instance().PressedTarget(), Basket().listCotton[1]->userInput.Get());
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return Basket()._cottonIn == 1; }));
    // The second ball was let go at the basket, so it adds nothing to the count.
    EXPECT_EQ(Basket().cottonCount, 1);

    engine::Object& seat = Basket().rendererSofa->Owner();
    Basket().ScalingSofa();
    engine_.StepSeconds(0.2);
    const engine::Tween first = Basket()._sequenceSofaScaling;
    Basket().ScalingSofa();
    EXPECT_FALSE(first.IsActive()) << "the first squash is completed at once";
    EXPECT_TRUE(Basket()._sequenceSofaScaling.IsActive());
    // The second squash has ended as well. A scale of exactly 1 shows that the two did not build
    // on each other, as they could if the second had begun from a half-squashed seat.
    engine_.StepSeconds(0.55);
    EXPECT_NEAR(seat.LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(seat.LocalScale().y, 1, 1e-4f);
}

TEST_F(SofaTest, BallLetGoAwayFromTheHoleHopsBackAndIsHandedOutAgainEvenInFlight) {
    Open();
    ReachCotton();
    WaitForBasket();
    CottonObject& first = *Basket().listCotton[0];
    // This resting place is recorded before the first grab. The last check uses it to show that a
    // ball caught in mid-flight still returns to its original place, not to where it was caught.
    const engine::Vec3 rest = first.Owner().LocalPosition();
    ASSERT_TRUE(child.Press(Basket().Owner()));
    EXPECT_EQ(Norvu::Module::Input::InputManager::Instance().PressedTarget()->Owner().Name(), "cotton_0");
    ASSERT_TRUE(child.MoveBy({-1, 1.8f}));
    child.Release();
    engine_.Step(6);  // 0.1 s into the 0.3 s hop back
    EXPECT_TRUE(first.seqReturn.IsActive());
    // Pressing the basket again must hand out the same ball, because a miss does not use it up.
    ASSERT_TRUE(child.Press(Basket().Owner()));
    EXPECT_FALSE(first.seqReturn.IsActive()) << "caught on its way back";
    EXPECT_EQ(Norvu::Module::Input::InputManager::Instance().PressedTarget(), first.userInput.Get());
    ASSERT_TRUE(child.MoveBy({-1, 1.8f}));
    child.Release();
    // 0.35 s is enough for the whole 0.3 s hop back.
    engine_.StepSeconds(0.35);
    EXPECT_NEAR((first.Owner().LocalPosition() - rest).Length(), 0, 1e-4f);
    // Two misses leave the count at 0, so all eight balls can still be dropped.
    EXPECT_EQ(Basket().cottonCount, 0);
}

}  // namespace
}  // namespace lumeko::testing

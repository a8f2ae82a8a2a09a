#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_event.h"

#include "tests/game/playground/vacuum_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using VacuumRobotTest = VacuumTest;

float SpeedOf(Vec2 v) {
    return v.Length();
}

// The pull grows with the distance to the finger, the cap bounds the speed in each state, the
// robot faces where it drives, and nothing pulls once the finger is up.
TEST_F(VacuumRobotTest, TheFingerPullsWithTheDistanceUpToTheCapOfEachState) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerCharacter& tami = Tami();
    const Vec2 start = tami.Owner().Position().XY();

    // One physics step's gain is proportional to the distance.
    auto firstStepSpeed = [&](float distance) {
        tami.Owner().SetPosition({start.x, start.y, 0});
        tami._rb->SetVelocity({0, 0});
        child.PressAt({start.x + distance, start.y});
        child.HoldSteps(1);
        const float v = SpeedOf(Velocity(tami));
        child.Release();
        engine_.Step(2);
        return v;
    };
    const float near = firstStepSpeed(1), far = firstStepSpeed(4);
    ASSERT_GT(near, 0.f);
    EXPECT_NEAR(far / near, 4.0f, 0.6f);

    struct Case {
        const char* state;
        void (VacuumCleanerCharacter::*set)();
        float cap;
    } cases[] = {
        {"normal", &VacuumCleanerCharacter::NormalSpeed, 7},
        {"lightning", &VacuumCleanerCharacter::ThunderSpeed, 30},
        {"slowed", &VacuumCleanerCharacter::SlowSpeed, 2.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        tami.Owner().SetPosition({-4.3f, -2.4f, 0});
        tami._rb->SetVelocity({0, 0});
        (tami.*c.set)();
        const Vec2 finger{5.8f, 2.9f};
        child.PressAt(finger);
        float top = 0;
        for (int i = 0; i < 10; ++i) {
            child.HoldSteps(1);
            top = std::max(top, SpeedOf(Velocity(tami)));
            if (i == 4) {
                const Vec2 v = Velocity(tami);
                EXPECT_NEAR(tami.Owner().Euler().z, tami._angle + 90, 0.5f);
                EXPECT_NEAR(tami._angle, std::atan2(v.y, v.x) * 180 / 3.14159265f, 10)
                    << "it faces where it drives";
            }
        }
        // The cap holds the speed the step starts with; one step's pull may come on top.
        const float pull = (finger - Vec2{-4.3f, -2.4f}).Length() * c.cap / tami._rb->Mass() * 0.02f;
        EXPECT_LE(top, c.cap + pull);
        EXPECT_GT(top, c.cap * 0.8f) << "a far finger drives it near its cap";
        child.Release();
        engine_.Step(1);
    }
    tami.NormalSpeed();

    // Up: no pull, it only coasts down.
    const float before = SpeedOf(Velocity(tami));
    engine_.StepSeconds(0.5);
    EXPECT_LT(SpeedOf(Velocity(tami)), before * 0.5f);
    EXPECT_FALSE(tami._isPressed);
    EXPECT_FALSE(tami.objMoveEffect->ActiveSelf());
}

// A press and a release that both fall between two physics steps (frames of 4 ms, five to a
// step) still press and release the robot; and while the finger is up it never steers.
TEST_F(VacuumRobotTest, AQuickTapBetweenPhysicsStepsIsSeenAndAnUpFingerNeverSteers) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerCharacter& tami = Tami();
    constexpr float kShort = 0.004f;
    // Runs short frames until one held a physics step: the next four hold none.
    const float before = tami._timeTargetSet;
    for (int i = 0; i < 10 && tami._timeTargetSet == before; ++i)
        engine_.Step(1, kShort);
    ASSERT_NE(tami._timeTargetSet, before);
    const float stepped = tami._timeTargetSet;
    QueueMouse(engine_, static_cast<int>(engine::InputEvent::Type::MouseDown), {640, 360});
    engine_.Step(1, kShort);
    QueueMouse(engine_, static_cast<int>(engine::InputEvent::Type::MouseUp), {640, 360});
    engine_.Step(1, kShort);
    ASSERT_EQ(tami._timeTargetSet, stepped) << "both edges came between two steps";
    engine_.Step(8, kShort);
    EXPECT_TRUE(EffectAlive("robot_bumper_move")) << "the press was seen";
    EXPECT_TRUE(EffectAlive("robot_bumper_tami_joy"));
    EXPECT_FALSE(tami._isPressed) << "and so was the release";
    EXPECT_FALSE(tami.objMoveEffect->ActiveSelf());
    EXPECT_EQ(tami.Animation(), "idle");

    tami._rb->SetVelocity({0, 0});
    engine_.StepSeconds(1);
    EXPECT_LT(SpeedOf(Velocity(tami)), 0.01f) << "no finger, no pull";
}

// The opponent drives to its target; it keeps a live target under 2 s old, takes a new one
// after that, loses it as soon as anyone collects it, and without one it only drifts.
TEST_F(VacuumRobotTest, TheOpponentKeepsItsTargetTwoSecondsAndDropsItWhenTaken) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerCharacter& rival = Rival();
    rival.SlowSpeed();  // so it cannot reach its first target within the test's 2 s
    VacuumCleanerItem& first = Drop(vacuum::kDustA, {-0.5f, 2});
    VacuumCleanerItem& second = Drop(vacuum::kDustB, {0.5f, -2});
    rival.SetTarget(&first);
    engine_.StepSeconds(1);
    rival.SetTarget(&second);
    EXPECT_EQ(rival._targetItem.Get(), &first) << "kept: under 2 s old";
    EXPECT_GT(Velocity(rival).y, 0.3f) << "it drives up towards the first";
    EXPECT_LT(Velocity(rival).x, 0.f);
    engine_.StepSeconds(1.1);
    rival.SetTarget(&second);
    EXPECT_EQ(rival._targetItem.Get(), &second);

    DriveOnto(Tami(), second);
    EXPECT_EQ(rival._targetItem.Get(), nullptr) << "taken by the player";
    rival.SetTarget(nullptr);
    EXPECT_EQ(rival._targetItem.Get(), nullptr);
    const float speed = SpeedOf(Velocity(rival));
    engine_.StepSeconds(0.5);
    EXPECT_LT(SpeedOf(Velocity(rival)), speed) << "no target: it drifts down";
}

// Dust counts once for the robot that drives over it; a dust that a magnet draws to one robot
// never counts for the other on its way, nor for both.
TEST_F(VacuumRobotTest, DustCountsOnceAndADustDrawnByAMagnetOnlyForItsRobot) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerItem& plain = Drop(vacuum::kDustA, {0, 2});
    DriveOnto(Tami(), plain);
    EXPECT_EQ(Tami().countCollect, 1);
    EXPECT_TRUE(EffectAlive("robot_bumper_get"));
    engine_.Step(3);
    EXPECT_EQ(Tami().countCollect, 1) << "collected dust does not count again";
    EXPECT_TRUE(Scene().listItem.empty());

    // The opponent's magnet takes a dust; the player stands where it passes.
    Tami().Owner().SetPosition({-2, -2, 0});
    Rival().Owner().SetPosition({2, -2, 0});
    engine_.Step(2);
    VacuumCleanerItem& drawn = Drop(vacuum::kDustB, {0, -2});
    engine::Ref<VacuumCleanerItem> ref(&drawn);
    drawn.Magnetize(Rival());
    Tami().Owner().SetPosition({0.4f, -2, 0});  // on its way to the opponent
    engine_.StepSeconds(0.5);
    EXPECT_FALSE(ref) << "collected";
    EXPECT_EQ(Tami().countCollect, 1) << "never the player's";
    EXPECT_EQ(Rival().countCollect, 1) << "counted once for the magnet's robot";
}

// A shown magnet draws dust in, never a power-up, and hides after 4 s.
TEST_F(VacuumRobotTest, TheMagnetDrawsDustButNoPowerUpsForFourSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerCharacter& tami = Tami();
    tami.Owner().SetPosition({-2, 0, 0});
    engine_.Step(2);
    VacuumCleanerItem& magnet = Drop(vacuum::kMagnet, {-2, 1.3f});
    DriveOnto(tami, magnet);
    ASSERT_TRUE(tami._isMagnet);
    EXPECT_TRUE(tami.magnetArea->ActiveSelf());
    EXPECT_EQ(tami.Animation(), "magnet_off");
    EXPECT_TRUE(EffectAlive("robot_bumper_margnet"));
    tami._rb->SetVelocity({0, 0});
    const double taken = engine_->Time().Time();

    VacuumCleanerItem& dust = Drop(vacuum::kDustA, tami.Owner().Position().XY() + Vec2{1.2f, 0});
    VacuumCleanerItem& lightning = Drop(vacuum::kLightning, tami.Owner().Position().XY() + Vec2{0, -1.2f});
    engine::Ref<VacuumCleanerItem> dustRef(&dust), lightningRef(&lightning);
    engine_.StepSeconds(0.5);
    EXPECT_FALSE(dustRef) << "drawn in and collected";
    EXPECT_EQ(tami.countCollect, 1);
    ASSERT_TRUE(lightningRef) << "a power-up stays where it lies";
    EXPECT_FALSE(lightning._isCollected);

    engine_.StepSeconds(taken + 4.05 - engine_->Time().Time());
    EXPECT_FALSE(tami._isMagnet);
    EXPECT_FALSE(tami.magnetArea->ActiveSelf());
}

// Lightning speeds up for 4 s with its tail; a newer effect ends it at once and lasts its own
// 4 s; the slow-down slows the rival, cancels its lightning, and a slowed robot's lightning or
// magnet is used up without effect.
TEST_F(VacuumRobotTest, EffectsLastFourSecondsAndTheNewestWins) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerCharacter& tami = Tami();
    VacuumCleanerCharacter& rival = Rival();
    auto take = [&](VacuumCleanerCharacter& robot, int type) {
        const Vec2 at = robot.Owner().Position().XY();
        VacuumCleanerItem& item = Drop(type, {at.x, at.y > 0 ? at.y - 1.2f : at.y + 1.2f});
        DriveOnto(robot, item);
        robot._rb->SetVelocity({0, 0});
    };

    take(tami, vacuum::kLightning);
    const double lit = engine_->Time().Time();
    EXPECT_TRUE(tami._light);
    EXPECT_FLOAT_EQ(tami._speed, 30);
    EXPECT_FLOAT_EQ(tami._velocity, 30);
    EXPECT_EQ(tami.Animation(), "light");
    EXPECT_FLOAT_EQ(tami.particleTail->rateOverTime, 100);
    EXPECT_TRUE(EffectAlive("robot_bumper_tami_boost"));

    engine_.StepSeconds(lit + 2 - engine_->Time().Time());
    take(tami, vacuum::kMagnet);
    const double magnetised = engine_->Time().Time();
    EXPECT_FALSE(tami._light) << "the newer effect ends the lightning at once";
    EXPECT_FLOAT_EQ(tami._speed, 7);
    EXPECT_FLOAT_EQ(tami.particleTail->rateOverTime, 0);
    EXPECT_TRUE(tami._isMagnet);
    engine_.StepSeconds(lit + 4.1 - engine_->Time().Time());
    EXPECT_TRUE(tami._isMagnet) << "the lightning's old release does not end the magnet";
    engine_.StepSeconds(magnetised + 4.05 - engine_->Time().Time());
    EXPECT_FALSE(tami._isMagnet);
    EXPECT_EQ(tami.Animation(), "idle") << "after its 4 s the effect's pose ends";

    // The opponent boosts; the player's slow-down cancels that and slows it to 1.65.
    take(rival, vacuum::kLightning);
    EXPECT_FLOAT_EQ(rival._speed, 27);
    take(tami, vacuum::kSlowDown);
    const double slowed = engine_->Time().Time();
    EXPECT_FALSE(rival._light);
    EXPECT_TRUE(rival._isSlow);
    EXPECT_NEAR(rival._speed, 1.65f, 1e-5f);
    EXPECT_EQ(rival.Animation(), "slow");
    EXPECT_FALSE(tami._isSlow) << "the taker is not slowed";
    take(rival, vacuum::kMagnet);
    take(rival, vacuum::kLightning);
    EXPECT_FALSE(rival._isMagnet) << "used up without effect while slowed";
    EXPECT_FALSE(rival._light);
    EXPECT_TRUE(Scene().listItem.empty()) << "both were taken off the floor";
    engine_.StepSeconds(slowed + 4.05 - engine_->Time().Time());
    EXPECT_FALSE(rival._isSlow);
    EXPECT_FLOAT_EQ(rival._speed, 5);

    // And the other way round: the opponent's slow-down slows the player to 2.1.
    take(rival, vacuum::kSlowDown);
    EXPECT_TRUE(tami._isSlow);
    EXPECT_NEAR(tami._speed, 2.1f, 1e-5f);
    EXPECT_EQ(tami.Animation(), "slow_off");
    EXPECT_TRUE(EffectAlive("robot_bumper_tami_slow"));
}

// Bumping a wall: the collide sound and the surprised pose, back to its pose after it.
TEST_F(VacuumRobotTest, ABumpShowsItsPoseAndReturns) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerCharacter& rival = Rival();
    rival.StartGame();
    rival.Owner().SetPosition({5.2f, 0, 0});
    rival._rb->SetVelocity({6, 0});
    ASSERT_TRUE(child.WaitUntil([&] { return rival.Animation() == "wow"; }));
    ASSERT_TRUE(child.WaitUntil([&] { return rival.Animation() == "move"; }));

    VacuumCleanerCharacter& tami = Tami();
    tami.Owner().SetPosition({-4.2f, 0, 0});
    tami._rb->SetVelocity({-6, 0});
    ASSERT_TRUE(child.WaitUntil([&] { return tami.Animation() == "wow_off"; }));
    EXPECT_TRUE(EffectAlive("robot_bumper_collide"));
    ASSERT_TRUE(child.WaitUntil([&] { return tami.Animation() == "idle"; }));
}

}  // namespace
}  // namespace lumeko::testing

namespace lumeko::testing {
namespace {

// The grown cushion blocks the robot and wobbles when hit; the player's robot is surprised,
// unless it is boosted, when only the cushion wobbles.
TEST_F(VacuumRobotTest, TheCushionBlocksAndWobblesAndSurprisesAnUnboostedPlayer) {
    struct Case {
        const char* name;
        bool boosted;
    } cases[] = {{"normal", false}, {"boosted", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenFrozen());
        VacuumCleanerCushion& cushion = *Scene().listCushion[0];
        cushion.Owner().SetLocalScale({1, 1, 1});
        VacuumCleanerCharacter& tami = Tami();
        if (c.boosted) {
            tami._light = true;
            tami.ThunderSpeed();
        }
        const engine::Vec3 at = cushion.Owner().Position();
        tami.Owner().SetPosition({at.x - 2, at.y, 0});
        tami._rb->SetVelocity({6, 0});
        ASSERT_TRUE(child.WaitUntil([&] { return cushion.trSprite->LocalScale().x != 1; })) << "it wobbles";
        EXPECT_LT(tami.Owner().Position().x, at.x - 0.8f) << "blocked at the cushion's side";
        EXPECT_EQ(EffectAlive("robot_bumper_tami_surprise"), !c.boosted);
        EXPECT_EQ(tami.Animation(), c.boosted ? "idle" : "wow_off");
    }
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Feeds the clock known frame times and checks scaled, unscaled, wall and audio time, then checks
 * that two engines draw equal random numbers. Time moves only when a test steps it, so the
 * expected values do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "tests/support/test_engine.h"

using lumeko::testing::TestEngine;

namespace {

TEST(ClockTest, ScaledUnscaledAndClampedDeltas) {
    engine::Clock clock(std::make_unique<engine::ManualWallClock>());
    clock.SetTimeScale(0.5f);
    clock.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    clock.BeginFrame(10.0f);  // a stall
    // The stall is capped first and then scaled, while unscaled time still takes the full 10
    // seconds: 0.1 + 10 = 10.1.
    EXPECT_FLOAT_EQ(clock.DeltaTime(), clock.MaximumDeltaTime() * 0.5f);
    EXPECT_NEAR(clock.UnscaledTime(), 10.1, 1e-6);
    EXPECT_EQ(clock.FrameCount(), 2);
    clock.SetTimeScale(-1);
    EXPECT_EQ(clock.TimeScale(), 0);
    clock.SetFixedDeltaTime(0);
    // A fixed step of zero is not accepted; 0.02 is read back.
    EXPECT_FLOAT_EQ(clock.FixedDeltaTime(), 0.02f);
}

TEST(ClockTest, WallAndAudioClocksFollowTheTestEngine) {
    TestEngine engine;
    const int64_t unix0 = engine->Time().UnixMs();
    const int64_t watch0 = engine->Time().StopwatchMs();
    engine.Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(engine->Time().UnixMs() - unix0, 1000, 10);
    EXPECT_NEAR(engine->Time().StopwatchMs() - watch0, 1000, 10);
    EXPECT_EQ(engine->Time().UnixSeconds(), engine->Time().UnixMs() / 1000);
    EXPECT_NEAR(engine->Time().AudioTime(), 1.0, 1e-4);
    engine->Time().SetAudioDrivenExternally(true);
    engine->Time().SetAudioTime(5.0);
    engine.Step();
    // Once audio is driven from outside, a step no longer moves it.
    EXPECT_DOUBLE_EQ(engine->Time().AudioTime(), 5.0);
}

TEST(ClockTest, SeededRandomIsDeterministic) {
    TestEngine a, b;
    // Both engines have to make the same calls in the same order, as each draw advances the
    // generator. The integer range leaves out its upper end.
    for (int i = 0; i < 20; ++i) {
        const int va = a->RandomRange(0, 10);
        EXPECT_EQ(va, b->RandomRange(0, 10));
        EXPECT_GE(va, 0);
        EXPECT_LT(va, 10);
        const float fa = a->RandomRange(-1.0f, 1.0f);
        EXPECT_EQ(fa, b->RandomRange(-1.0f, 1.0f));
        EXPECT_GE(fa, -1.0f);
        EXPECT_LE(fa, 1.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a->RandomRange(5, 5), 5);
}

}  // namespace

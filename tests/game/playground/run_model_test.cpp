#include <gtest/gtest.h>

#include <random>

#include "game/playground/run_model.h"

namespace lumeko::testing {
namespace {

using run_model::Speed;
constexpr float kStep = 0.02f;

Speed Runner(float speedMin) {
    Speed s;
    s.speedMin = speedMin;
    return s;
}

// Without taps a runner slows to its own minimum and keeps moving; taps faster than the decay
// add up within a step but the next step clamps them to the top speed; every tap opens the run
// window for a second.
TEST(RunSpeed, DecaysToItsMinimumAndClampsTapsToTheTopSpeed) {
    struct Case {
        const char* what;
        float speedMin;
        int taps;
        int steps;
        float expected;
    };
    const Case cases[] = {
        {"player without taps", 1.5f, 0, 100, 1.5f},
        {"opponent without taps", 1.2f, 0, 100, 1.2f},
        {"one tap, one step", 1.5f, 1, 1, 1.5f + 0.8f - 0.04f},
        {"one tap decays away", 1.5f, 1, 25, 1.5f},
        {"a burst of taps", 1.5f, 20, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Speed s = Runner(c.speedMin);
        for (int i = 0; i < c.taps; ++i)
            s.Click();
        if (c.taps == 20)
            EXPECT_FLOAT_EQ(s.speed, 1.5f + 20 * 0.8f) << "taps are not clamped until the step";
        float distance = 0;
        for (int i = 0; i < c.steps; ++i)
            distance = s.Step(kStep);
        EXPECT_NEAR(s.speed, c.expected, 1e-4f);
        EXPECT_NEAR(distance, c.expected * kStep, 1e-5f) << "a step heads for speed x step";
    }
    Speed s;
    s.Click();
    EXPECT_FLOAT_EQ(s.runAfterLastClick, 1);
    for (int i = 0; i < 49; ++i)
        s.Step(kStep);
    EXPECT_GT(s.runAfterLastClick, 0) << "still running 0.98 s after the tap";
    s.Step(kStep);
    s.Step(kStep);
    EXPECT_LT(s.runAfterLastClick, 0);
}

// A carpet drops the speed to the minimum at once and doubles the decay; taps still count. A
// boost on the carpet holds twice the top speed with no clamp, then leaves the runner at the top
// speed, decaying by the obstacle's rate while the contact lasts.
TEST(RunSpeed, ObstaclesSlowAndABoostOverridesThem) {
    Speed s;
    s.speed = 7;
    s.SlowDown();
    EXPECT_FLOAT_EQ(s.speed, 1.5f);
    s.Click();
    s.Click();
    s.Step(kStep);
    EXPECT_NEAR(s.speed, 1.5f + 1.6f - 0.08f, 1e-5f);
    s.Step(kStep);
    EXPECT_NEAR(s.speed, 1.5f + 1.6f - 0.16f, 1e-5f);

    s.BoostStart();
    for (int i = 0; i < 5; ++i) {
        s.Click();
        EXPECT_NEAR(s.Step(kStep), 16 * kStep, 1e-5f);
    }
    EXPECT_FLOAT_EQ(s.speed, 16);
    s.BoostEnd();
    EXPECT_FLOAT_EQ(s.speed, 8);
    s.Step(kStep);
    EXPECT_NEAR(s.speed, 8 - 0.08f, 1e-5f);
    s.SlowFinish();
    s.Step(kStep);
    EXPECT_NEAR(s.speed, 8 - 0.12f, 1e-5f);
}

// The opponent's rubber band, at its boundaries: it always taps when far behind, never when
// more than 2 ahead, half the time when behind, one time in ten when level or just ahead.
TEST(RunOpponent, TapsByHowFarThePlayerIsAhead) {
    struct Case {
        float lead;  // player x - opponent x
        float r;
        bool taps;
    };
    const Case cases[] = {
        {10.01f, 0.99f, true}, {10, 0.49f, true},  {10, 0.5f, false}, {0.01f, 0.49f, true},
        {0.01f, 0.5f, false},  {0, 0.09f, true},   {0, 0.1f, false},  {-2, 0.09f, true},
        {-2, 0.1f, false},     {-2.01f, 0, false}, {-40, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_model::OpponentTaps(20 + c.lead, 20, c.r), c.taps) << "lead " << c.lead << " r " << c.r;

    // With a seeded source over many checks the rates come out as the rule says.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(0, 1);
    auto rate = [&](float lead) {
        int taps = 0;
        for (int i = 0; i < 2000; ++i)
            taps += run_model::OpponentTaps(lead, 0, uniform(random)) ? 1 : 0;
        return taps / 2000.0f;
    };
    EXPECT_FLOAT_EQ(rate(12), 1);
    EXPECT_NEAR(rate(5), 0.5f, 0.04f);
    EXPECT_NEAR(rate(-1), 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(rate(-3), 0);
}

// The camera stays on the track however far the runner is; the gauge's icons stay between its
// ends; a book opens fully as the runner comes 0.7 past it.
TEST(RunTrack, CameraGaugeAndBookStayWithinTheirBounds) {
    EXPECT_FLOAT_EQ(run_model::CameraX(-4.85f, false), 0);
    EXPECT_FLOAT_EQ(run_model::CameraX(50, false), 50);
    EXPECT_FLOAT_EQ(run_model::CameraX(120, false), 94.6f);
    EXPECT_FLOAT_EQ(run_model::CameraX(6, true), 4);

    EXPECT_FLOAT_EQ(run_model::GaugeFraction(-9, -4.85f, 100), 0);
    EXPECT_FLOAT_EQ(run_model::GaugeFraction(45.15f, -4.85f, 100), 0.5f);
    EXPECT_FLOAT_EQ(run_model::GaugeFraction(130, -4.85f, 100), 1);

    EXPECT_FLOAT_EQ(run_model::BookOpening(30, 25), 0);
    EXPECT_NEAR(run_model::BookOpening(30, 30.7f - 2.1f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(run_model::BookOpening(30, 30.7f), 1);
    EXPECT_FLOAT_EQ(run_model::BookOpening(30, 33), 1);
}

}  // namespace
}  // namespace lumeko::testing

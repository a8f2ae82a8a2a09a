/*
 * Checks the engine's easing curves against formulas worked out separately in double precision,
 * then checks how tweens apply an ease. The table pairs an ease with its expected function, and
 * one loop samples both sides at the same times. Later tests call EaseValue directly for clamping
 * and overshoot, or build tweens on the fixture's manager and step it in frames of 0.05 seconds
 * before reading the value back.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Ease;

constexpr double kPi = 3.14159265358979323846;
// Has to equal the overshoot EaseValue uses when it gets no third argument, because the table test
// passes none for the Back curves.
constexpr double kS = 1.70158;

// The textbook curves, written out again here in other but equal forms, so a wrong table
// entry or a typo in a formula shows.
double OutBounce(double t) {
    // Since 2.75 squared is 7.5625, the pieces meet at 1: the first ends at 7.5625 / 7.5625, the
    // second at 0.25 + 0.75, the third at 0.0625 + 0.9375, and the last gives 0.015625 + 0.984375
    // at t = 1.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * std::pow(t - 1.5 / 2.75, 2) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * std::pow(t - 2.25 / 2.75, 2) + 0.9375;
    return 7.5625 * std::pow(t - 2.625 / 2.75, 2) + 0.984375;
}

struct EaseCase {
    Ease ease;
    const char* name;
    std::function<double(double)> expected;
};

// The test compares the length of this table with kEaseCount, so adding an ease to the engine
// means adding a row here.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::sin(kPi / 2 * (1 - t)); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::cos(kPi / 2 * (1 - t)); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return std::pow(std::sin(kPi * t / 2), 2); }},
    {Ease::InQuad, "InQuad", [](double t) { return std::pow(t, 2); }},
    {Ease::OutQuad, "OutQuad", [](double t) { return t * (2 - t); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InCubic, "InCubic", [](double t) { return std::pow(t, 3); }},
    {Ease::OutCubic, "OutCubic", [](double t) { return std::pow(t - 1, 3) + 1; }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * std::pow(t, 3) : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(t - 1, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 + std::pow(t - 1, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
         // The power alone misses the ends: at t = 0 it gives 2^-10 / 2, about 0.0005, which is
         // far outside the 1e-5 tolerance.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : 1 - std::pow(2, 10 - 20 * t) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt((2 - t) * t); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
         return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t)) : 0.5 * (std::sqrt(1 - std::pow(2 * t - 2, 2)) + 1);
     }},
    {Ease::InBack, "InBack", [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {Ease::OutBack, "OutBack",
     [](double t) {
         // u runs from -1 to 0, so the curve is a cubic around its end point. At t = 0.75, u is
         // -0.25 and the result is about 1.064, already past the target.
         const double u = t - 1;
         return u * u * ((kS + 1) * u + kS) + 1;
     }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         // The in-out form uses a larger overshoot for its two squeezed halves; at t = 0.25 the
         // curve dips to about -0.1.
         const double s = kS * 1.525;
         const double u = 2 * t;
         if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
         const double v = u - 2;
         return 0.5 * (v * v * ((s + 1) * v + s) + 2);
     }},
    {Ease::InElastic, "InElastic",
     [](double t) {
         // Without this case t = 0 would give about -0.0005 instead of 0.
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * 2 * kPi / 3);
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * 2 * kPi / 3) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         // Both halves share this sine. At t = 0.5 it is -1, so either branch gives 0.5 and the
         // curve has no jump.
         const double s = std::sin((20 * t - 11.125) * 2 * kPi / 4.5);
         return t < 0.5 ? -0.5 * std::pow(2, 20 * t - 10) * s : 0.5 * std::pow(2, 10 - 20 * t) * s + 1;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, "OutBounce", [](double t) { return OutBounce(t); }},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
};

TEST(Ease, EveryCurveMatchesItsFormulaAtSamplePoints) {
    ASSERT_EQ(std::size(kCases), static_cast<size_t>(engine::kEaseCount));
    for (const EaseCase& c : kCases) {
        // These times are exact in float, so the cast adds no error, and 0.5 lands on the switch
        // between the halves of the in-out curves.
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(engine::EaseValue(c.ease, static_cast<float>(t)), c.expected(t), 1e-5)
                << c.name << " at " << t;
        }
        // The ends must be exact, since a tween that stopped within a tolerance would leave its
        // target slightly off.
        EXPECT_EQ(engine::EaseValue(c.ease, 0), 0.0f) << c.name;
        EXPECT_EQ(engine::EaseValue(c.ease, 1), 1.0f) << c.name;
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    // Unclamped, OutBack would give about -4.29 here and InQuad 2.25.
    EXPECT_EQ(engine::EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(engine::EaseValue(Ease::InQuad, 1.5f), 1.0f);
}

TEST(Ease, OutBackOvershootsAndTheOvershootIsTunable) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);

    // At t = 0.75 an overshoot of 0.5 gives about 1.008 and one of 3 gives 1.125.
    const float mild = engine::EaseValue(Ease::OutBack, 0.75f, 0.5f);
    const float strong = engine::EaseValue(Ease::OutBack, 0.75f, 3.0f);
    EXPECT_GT(strong, mild);
    EXPECT_NEAR(engine::EaseValue(Ease::OutBack, 0.75f, 3.0f),
                1 + 4 * std::pow(-0.25, 3) + 3 * std::pow(-0.25, 2), 1e-5);
}

using TweenEase = TweenTest;

TEST_F(TweenEase, DefaultEaseIsOutQuadAndSettable) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    Float(1, 1);
    tweens.SetDefaultEase(Ease::Linear);
    float linear = 0;
    engine::tween::ToFloat(tweens, [&] { return linear; }, [&](float v) { linear = v; }, 1, 1);
    // Five frames bring both tweens to a quarter of their second: 0.4375 under OutQuad, 0.25 under
    // Linear.
    RunFor(0.25, 0.05f);
    EXPECT_NEAR(value, 0.25 * (2 - 0.25), 1e-4);  // built before the change: OutQuad
    EXPECT_NEAR(linear, 0.25, 1e-4);
}

TEST_F(TweenEase, TweenFollowsItsEaseAndOvershoot) {
    Float(10, 1).SetEase(Ease::InCubic);
    float back = 0;
    engine::tween::ToFloat(tweens, [&] { return back; }, [&](float v) { back = v; }, 10, 1)
        .SetEase(Ease::OutBack, 3.0f);
    // At three quarters InCubic gives 4.21875, while OutBack with overshoot 3 gives 11.25, beyond
    // the end value of 10.
    RunFor(0.75, 0.05f);
    EXPECT_NEAR(value, 10 * std::pow(0.75, 3), 1e-3);
    EXPECT_NEAR(back, 10 * (1 + 4 * std::pow(-0.25, 3) + 3 * std::pow(-0.25, 2)), 1e-3);
    EXPECT_GT(back, 10);
}

TEST_F(TweenEase, CustomCurveDrivesProgress) {
    Float(8, 2).SetEase([](float t) { return std::sqrt(t); });
    // Half a second of a two-second tween is t = 0.25, whose root is 0.5, so the value is 4.
    RunFor(0.5, 0.05f);
    EXPECT_NEAR(value, 8 * std::sqrt(0.25), 1e-3);
    RunFor(1.5, 0.05f);
    EXPECT_FLOAT_EQ(value, 8);
}

}  // namespace
}  // namespace lumeko::testing

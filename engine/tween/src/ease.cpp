/*
 * Turns a time fraction into eased progress. EaseValue clamps the fraction, answers the two ends
 * itself and otherwise calls the curve that kTable holds for the enum value. The curves share one
 * signature so that they fit one table, though only the Back family uses the second argument. They
 * keep no state, and the Back and Elastic curves can leave the range 0 to 1 on the way.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;

using EaseFn = float (*)(float t, float s);

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
template <int N>
float InPow(float t, float) { return Pow(t, N); }
template <int N>
float OutPow(float t, float) { return 1 - Pow(1 - t, N); }
template <int N>
float InOutPow(float t, float) {
    // The halves meet at 0.5. For N = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
    // 0.25 / 2 = 0.875.
    return t < 0.5f ? Pow(2, N - 1) * Pow(t, N) : 1 - Pow(-2 * t + 2, N) / 2;
}

float Linear(float t, float) { return t; }
float InSine(float t, float) { return 1 - std::cos(t * kHalfPi); }
float OutSine(float t, float) { return std::sin(t * kHalfPi); }
float InOutSine(float t, float) { return -(std::cos(kPiF * t) - 1) / 2; }

// The formula alone would give 2^-10, about 0.001, at t = 0, hence the guard.
float InExpo(float t, float) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float OutExpo(float t, float) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float InOutExpo(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

float InCirc(float t, float) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t, float) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t, float) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                    : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}

// Dips below 0 first: with s = 1, t = 0.25 gives 0.03125 - 0.0625 = -0.03125.
float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
float OutBack(float t, float s) {
    const float u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}
float InOutBack(float t, float s) {
    // c cancels out at the midpoint, so both halves reach 0.5 whatever the overshoot.
    const float c = s * 1.525f;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

// With t scaled by 10, one swing takes 0.3 of the duration; the in-out variant scales by 20 and
// swings every 0.225.
constexpr float kElasticPeriod = 2 * kPiF / 3;
constexpr float kElasticPeriodInOut = 2 * kPiF / 4.5f;
float InElastic(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
}
float OutElastic(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
}
float InOutElastic(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = std::sin((20 * t - 11.125f) * kElasticPeriodInOut);
    return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : (std::exp2(-20 * t + 10) * s) / 2 + 1;
}

// Four parabolas joined at t = 0.364, 0.727 and 0.909, each shifted to its own low point. For t =
// 0.5 the second applies: 7.5625 * 0.04545^2 + 0.75 = 0.7656.
float OutBounce(float t, float) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t, float s) { return 1 - OutBounce(1 - t, s); }
float InOutBounce(float t, float s) {
    // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 - 0.7656) /
    // 2 = 0.1172.
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t, s)) / 2 : (1 + OutBounce(2 * t - 1, s)) / 2;
}

// Indexed by Ease; the order must match the enum.
constexpr std::array<EaseFn, kEaseCount> kTable = {
    Linear,
    InSine, OutSine, InOutSine,
    InPow<2>, OutPow<2>, InOutPow<2>,
    InPow<3>, OutPow<3>, InOutPow<3>,
    InPow<4>, OutPow<4>, InOutPow<4>,
    InPow<5>, OutPow<5>, InOutPow<5>,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact end points whatever rounding the formula does.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The index is not checked, so ease must be a real enumerator below kEaseCount.
    return kTable[static_cast<size_t>(ease)](t, overshoot);
}

}  // namespace engine

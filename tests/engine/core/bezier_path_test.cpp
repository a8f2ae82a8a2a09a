#include "engine/core/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A straight run from `from` to `to` whose handles sit at `near` and `far` of the way, so the
/// segment's own parameter runs unevenly along it unless they are a third each.
BezierPath Straight(Vec3 from, Vec3 to, float near, float far) {
    const Vec3 d = to - from;
    return BezierPath({{from, {}, d * near}, {to, d * -far, {}}});
}

// A quarter circle of radius 2 drawn with the usual handle length 0.5523 r.
BezierPath QuarterCircle() {
    const float k = 0.5523f * 2;
    return BezierPath({{{2, 0, 0}, {}, {0, k, 0}}, {{0, 2, 0}, {k, 0, 0}, {}}});
}

// The parameter is a share of the length, not of a segment's own parameter: bunched handles
// and segments of unequal length move the point nowhere off its share.
TEST(BezierPath, PointsSitAtTheirShareOfTheLength) {
    struct Case {
        const char* name;
        BezierPath path;
        float t;
        Vec3 expected;
    };
    const BezierPath twoRuns({{{0, 0, 0}, {}, {1.0f / 3, 0, 0}},
                              {{1, 0, 0}, {-1.0f / 3, 0, 0}, {1, 0, 0}},
                              {{4, 0, 0}, {-1, 0, 0}, {}}});
    const Case cases[] = {
        {"even handles, middle", Straight({0, 0, 0}, {4, 2, 0}, 1.0f / 3, 1.0f / 3), 0.5f, {2, 1, 0}},
        {"even handles, a quarter", Straight({0, 0, 0}, {4, 2, 0}, 1.0f / 3, 1.0f / 3), 0.25f, {1, 0.5f, 0}},
        {"bunched at the start, middle", Straight({-1, 0, 0}, {3, 0, 0}, 0.05f, 0.6f), 0.5f, {1, 0, 0}},
        {"bunched at the start, a tenth", Straight({-1, 0, 0}, {3, 0, 0}, 0.05f, 0.6f), 0.1f, {-0.6f, 0, 0}},
        {"runs of 1 and 3, the joint", twoRuns, 0.25f, {1, 0, 0}},
        {"runs of 1 and 3, middle", twoRuns, 0.5f, {2, 0, 0}},
        {"runs of 1 and 3, near the end", twoRuns, 0.9f, {3.6f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.path.PointAt(c.t, 500), c.expected, 0.01f);
    }
    // Off a straight line the point is still on the curve: the radius of the quarter circle.
    for (float t : {0.13f, 0.5f, 0.77f}) {
        const Vec3 p = QuarterCircle().PointAt(t, 500);
        EXPECT_NEAR(p.Length(), 2.0f, 0.003f) << t;
        EXPECT_NEAR(std::atan2(p.y, p.x), t * kPi / 2, 0.004f) << t;
    }
}

TEST(BezierPath, LengthSumsTheStraightPiecesOfEverySegment) {
    EXPECT_NEAR(QuarterCircle().Length(500), kPi, 0.002f);
    EXPECT_NEAR(QuarterCircle().Length(1), 2 * std::sqrt(2.0f), 1e-5f) << "one piece is the chord";
    EXPECT_NEAR(QuarterCircle().Length(0), 2 * std::sqrt(2.0f), 1e-5f) << "below one piece counts as one";
    EXPECT_LT(QuarterCircle().Length(4), QuarterCircle().Length(10));
    const BezierPath twoRuns(
        {{{0, 0, 0}, {}, {0, 1, 0}}, {{0, 3, 0}, {0, -1, 0}, {1, 0, 0}}, {{3, 3, 0}, {-1, 0, 0}, {}}});
    EXPECT_NEAR(twoRuns.Length(10), 6, 1e-4f);
    EXPECT_EQ(BezierPath({{{1, 1, 0}}}).Length(10), 0);
}

// The search near the end asks for t above 1 and relies on the last anchor.
TEST(BezierPath, ParametersOutsideZeroToOneGiveTheEndAnchors) {
    const BezierPath path = QuarterCircle();
    for (float t : {-3.0f, -0.001f, 0.0f})
        ExpectNear(path.PointAt(t, 10), {2, 0, 0}, 1e-6f);
    for (float t : {1.0f, 1.001f, 1.099f, 40.0f})
        ExpectNear(path.PointAt(t, 10), {0, 2, 0}, 1e-6f);
    ExpectNear(BezierPath({{{5, 6, 0}}}).PointAt(0.5f, 10), {5, 6, 0}, 0);
    ExpectNear(BezierPath().PointAt(0.5f, 10), {0, 0, 0}, 0);
}

// The length estimate's resolution is what the search trades for speed: coarse and fine agree
// closely enough along a smooth curve.
TEST(BezierPath, CoarseAndFineResolutionsAgreeAlongASmoothCurve) {
    for (float t = 0.05f; t < 1; t += 0.1f)
        EXPECT_LT(Distance(QuarterCircle().PointAt(t, 10), QuarterCircle().PointAt(t, 500)), 0.01f) << t;
}

}  // namespace
}  // namespace engine

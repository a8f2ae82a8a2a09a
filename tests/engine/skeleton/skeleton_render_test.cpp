/*
 * Renders skeletons to images and compares chosen regions, to show that pixels change where
 * something moves and stay identical elsewhere. Regions are given in world units and turned into
 * pixel rectangles by the poser. Tests that need images skip themselves, with the reason, when
 * rendering can't be enabled; the bounds test needs no rendering.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/engine/skeleton/skeleton_fixture.h"
#include "tests/support/skeleton_poses.h"

namespace lumeko::testing {
namespace {

// The rig (skeleton_fixture.h): body 1 x 1 standing on the origin, the arm reaching right from
// (0.5, 0.75), turned up a quarter by "wave" at its end; the bud at x -2, scaled by "grow".
constexpr engine::Rect kBody{-0.4f, 0.1f, 0.8f, 0.8f};
// The probes lie inside the parts, away from their edges. The arm covers x 0.5 to 1.5 at rest, and
// this one starts at 0.7 to stay clear of the body and of the raised arm, which reaches x 0.6.
constexpr engine::Rect kArmAtRest{0.7f, 0.7f, 0.7f, 0.1f};
// Starts at y 1.1, above the body's top at 1, so only the raised arm can show here.
constexpr engine::Rect kArmRaised{0.45f, 1.1f, 0.1f, 0.6f};
// At 0.2 the bud has 36 % of its size and ends at y 0.36, below this probe. At 0.9 it has 92 % and
// fills most of it.
constexpr engine::Rect kBudTop{-2.4f, 0.5f, 0.8f, 0.4f};  // only the grown bud reaches up here

TEST(SkeletonRender, TheFrameChangesWhereTheMotionIsAndNowhereElse) {
    SkeletonPoser rig(RigData());
    std::string why;
    if (!rig.EnableRendering(why))
        GTEST_SKIP() << why;

    const engine::Image rest = rig.Render("wave", 0), waved = rig.Render("wave", 1);
    EXPECT_TRUE(PixelsDiffer(rest, waved, rig.PixelRect(kArmAtRest))) << "the arm left its place";
    EXPECT_TRUE(PixelsDiffer(rest, waved, rig.PixelRect(kArmRaised))) << "and is up here";
    EXPECT_EQ(CountDifferingPixels(rest, waved, rig.PixelRect(kBody)), 0) << "the body did not move";
    EXPECT_EQ(CountDifferingPixels(rest, waved, rig.PixelRect(kBudTop)), 0);
    // Without this, the two "no difference" checks above would also pass on a frame where nothing
    // was drawn.
    EXPECT_TRUE(PixelsDiffer(rest, engine::Image(rest.width, rest.height, SkeletonPoser::kBackground),
                             rig.PixelRect(kBody)))
        << "the body is drawn at all";

    const engine::Image small = rig.Render("grow", 0.2f), grown = rig.Render("grow", 0.9f);
    EXPECT_TRUE(PixelsDiffer(small, grown, rig.PixelRect(kBudTop)));
    EXPECT_EQ(CountDifferingPixels(small, grown, rig.PixelRect(kBody)), 0);
    EXPECT_EQ(CountDifferingPixels(small, grown, rig.PixelRect(kArmAtRest)), 0);
}

TEST(SkeletonRender, AGrowthsBoundsAreSmallerEarlyThanLate) {
    SkeletonPoser rig(RigData());
    const engine::Rect early = rig.Bounds("grow", 0.2f), late = rig.Bounds("grow", 0.9f);
    EXPECT_LT(early.width, late.width);
    // The bud is scaled about x -2 and is 1 wide at full size, so its left edge is at -2 - 0.18 =
    // -2.18 early and -2 - 0.46 = -2.46 late.
    EXPECT_NEAR(early.x, -2 - 0.5f * 0.36f, 1e-4f) << "the bud's left edge at 36 % of its size";
    EXPECT_NEAR(late.x, -2 - 0.5f * 0.92f, 1e-4f);
}

// Data without parts keeps drawing its whole picture, the same at every moment.
TEST(SkeletonRender, LegacyDataDrawsItsPictureStill) {
    SkeletonPoser pot(engine::ParseSkeletonData(R"({
        "name": "legacy_tulip", "picture": "game01_livingroom/source/01_pot/pot_grow_tulip", "size": [1.4, 1.9],
        "slots": [{"name": "body", "attachment": "body"}],
        "animations": [{"name": "pot/grow", "duration": 2.0}]})"));
    std::string why;
    if (!pot.EnableRendering(why))
        GTEST_SKIP() << why;
    const engine::Image a = pot.Render("pot/grow", 0.2f), b = pot.Render("pot/grow", 1.4f);
    const engine::Rect picture = pot.PixelRect({-0.7f, 0, 1.4f, 1.9f});
    // The region is far larger than the 1.4 x 1.9 picture, so a change that spilled past the
    // picture's edges would be caught too.
    EXPECT_EQ(CountDifferingPixels(a, b, pot.PixelRect({-3.2f, -0.6f, 6.4f, 3.6f})), 0);
    EXPECT_TRUE(PixelsDiffer(a, engine::Image(a.width, a.height, SkeletonPoser::kBackground), picture, 500));
}

}  // namespace
}  // namespace lumeko::testing

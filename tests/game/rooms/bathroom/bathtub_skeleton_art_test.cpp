/*
 * Reads the skeleton files behind the towel, the water and the spiral and checks their motions
 * without starting the scene. A SkeletonPoser sets an animation to a given time, after which the
 * drawn attachment and the corners of a slot can be asked for. Corners taken at two times are
 * compared to show that a part tilts, sinks, turns or shrinks. They are copied out first, because
 * the next Pose changes what the poser reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/support/skeleton_poses.h"

// The bathtub's three skeletons: every name the scene plays is there, every part resolves, and
// the motions a child watches show what their names say.
namespace lumeko::testing {
namespace {

// Must stay above the three paths: constants in one source file are initialised from top to
// bottom, and the paths are built from this one.
const std::string kFolder = "game03_bathroom/source/02_bathtub/";
const std::string kTowel = kFolder + "bathtub_towel_SkeletonData";
const std::string kWater = kFolder + "bathtub_water_SkeletonData";
const std::string kSpiral = kFolder + "bathtub_spiral_SkeletonData";

// The mean of the corners: (0, 0), (2, 0), (2, 1) and (0, 1) give (1, 0.5). An empty quad gives
// not-a-number, which fails the EXPECT_NEAR it ends up in.
engine::Vec2 Centre(const std::vector<engine::Vec2>& quad) {
    engine::Vec2 sum{};
    for (const engine::Vec2& p : quad)
        sum = sum + p;
    return sum * (1.0f / static_cast<float>(quad.size()));
}

// A skeleton file and the names the scene asks of it.
struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(BathtubSkeletonArt, EveryNameTheSceneUsesIsThereAndEveryPartResolves) {
    const NamesCase cases[] = {{kTowel, {{"idle", "clean"}}}, {kWater, {{"in"}}}, {kSpiral, {{"in"}}}};
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses, true);
}

TEST(BathtubSkeletonArt, TheTowelRubsBackAndForthWetWhileCleaning) {
    SkeletonPoser towel(kTowel);
    ASSERT_TRUE(towel.Pose("idle", 0));
    EXPECT_EQ(towel.DrawnAttachment("towel"), "towel");
    ASSERT_TRUE(towel.Pose("clean", 0));
    EXPECT_EQ(towel.DrawnAttachment("towel"), "towel_wet");
    const std::vector<engine::Vec2> left = towel.SlotQuad("towel");
    // A quarter of a second into the rub the towel leans the other way, so the same corner must
    // have moved.
    ASSERT_TRUE(towel.Pose("clean", 0.25f));
    const std::vector<engine::Vec2> right = towel.SlotQuad("towel");
    // Both quads need their four corners before corner 0 of each is read.
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    EXPECT_GT((left[0] - right[0]).Length(), 0.2f) << "tilted the other way";
}

TEST(BathtubSkeletonArt, TheWaterSinksAndClearsAndTheToysRipplesShowOnlyWhileItDrains) {
    SkeletonPoser water(kWater);
    ASSERT_TRUE(water.Pose("", 0));
    EXPECT_EQ(water.DrawnAttachment("water"), "water_soapy");
    const float full = Centre(water.SlotQuad("water")).y;
    // Posed at the animation's full length, to see the state in which the draining ends.
    ASSERT_TRUE(water.Pose("in", water.Duration("in")));
    EXPECT_EQ(water.DrawnAttachment("water"), "water_clear");
    EXPECT_NEAR(Centre(water.SlotQuad("water")).y, full - 0.2f, 0.01f) << "as low as the toys sink";
    for (int i = 0; i < 5; ++i) {
        const std::string ripple = "float_" + std::to_string(i);
        ASSERT_TRUE(water.Pose("", 0));
        EXPECT_TRUE(water.SlotQuad(ripple).empty()) << ripple << ": no ripple before a toy floats there";
        // Halfway through the draining, when each of the five ripples, float_0 to float_4, must
        // have a shape.
        ASSERT_TRUE(water.Pose("in", water.Duration("in") / 2));
        EXPECT_FALSE(water.SlotQuad(ripple).empty()) << ripple << ": the ripple shows while it drains";
    }
}

TEST(BathtubSkeletonArt, TheSpiralTurnsAndShrinksIntoTheDrain) {
    SkeletonPoser spiral(kSpiral);
    ASSERT_TRUE(spiral.Pose("in", 0.3f));
    const std::vector<engine::Vec2> wide = spiral.SlotQuad("spiral");
    ASSERT_TRUE(spiral.Pose("in", 0.9f));
    const std::vector<engine::Vec2> turning = spiral.SlotQuad("spiral");
    ASSERT_TRUE(spiral.Pose("in", 1.5f));
    const std::vector<engine::Vec2> small = spiral.SlotQuad("spiral");
    ASSERT_EQ(wide.size(), 4u);
    ASSERT_EQ(turning.size(), 4u);
    ASSERT_EQ(small.size(), 4u);
    // Corners 0 and 2 lie opposite each other, and their distance does not change when the quad
    // turns, so it measures the size alone: at 1.5 s it must be under half of that at 0.3 s.
    EXPECT_LT((small[0] - small[2]).Length(), 0.5f * (wide[0] - wide[2]).Length());
    const engine::Vec2 a = wide[1] - wide[0], b = turning[1] - turning[0];
    // The cross product of the same edge at two times, divided by both lengths, is the sine of the
    // angle between them, whatever the shrinking. A turn of 30 degrees gives 0.5; the bound of 0.2
    // is about 11.5 degrees.
    EXPECT_GT(std::abs(a.x * b.y - a.y * b.x) / (a.Length() * b.Length()), 0.2f) << "it turns";
}

}  // namespace
}  // namespace lumeko::testing

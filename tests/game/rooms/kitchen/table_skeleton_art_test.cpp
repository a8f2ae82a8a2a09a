/*
 * Checks the towel and bucket skeleton files straight from their paths, without opening the table
 * scene. One test matches the names in each file against a list, and the other two pose a skeleton
 * and measure or draw the result, so art that has the right names but the wrong motion still
 * fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/image.h"
#include "engine/render/rect.h"
#include "tests/support/skeleton_poses.h"

// The table's towel and bucket: every name the scene plays is there, every part resolves, and the
// squeeze and the dirty water show what their names say.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game02_kitchen/source/03_table/";
const std::string kTowel = kFolder + "table_towel";
const std::string kBucketBack = kFolder + "table_bucket_back";
const std::string kBucketFront = kFolder + "table_bucket_front";

struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(TableSkeletonArt, EveryNameTheSceneUsesIsThereAndEveryPartResolves) {
    // The buckets fill only the first list, so their other lists stay empty.
    const NamesCase cases[] = {
        {kTowel,
         {{"idle_01", "move", "in", "idle_02", "squeeze", "idle_03"},
          {},
          {"dirt_green", "dirt_corn", "dirt_noodle", "dirt_meat"},
          {}}},
        {kBucketBack, {{"in", "dirty"}}},
        {kBucketFront, {{"in", "dirty"}}},
    };
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses);
}

TEST(TableSkeletonArt, TheSqueezeWringsTheTowelNarrowerThanItRests) {
    SkeletonPoser towel(kTowel);
    const engine::Rect rest = towel.Bounds("idle_02", 0);
    const float length = towel.Duration("squeeze");
    // Starting from the resting width means a squeeze that never narrows leaves both sides equal
    // and fails. With a rest width of 2, some sampled pose must be under 1.8.
    float narrowest = rest.width;
    for (float t = 0; t <= length; t += length / 10)
        narrowest = std::min(narrowest, towel.Bounds("squeeze", t).width);
    EXPECT_LT(narrowest, rest.width * 0.9f) << "a wrung towel is twisted thinner";
}

TEST(TableSkeletonArt, TheBucketWaterTurnsDirtyWhenTheTowelIsWashed) {
    SkeletonPoser back(kBucketBack);
    std::string why;
    if (!back.EnableRendering(why, {-2.5f, -2.5f, 5, 5}))
        GTEST_SKIP() << why;
    const engine::Image clean = back.Render("in", back.Duration("in"));
    // Taken halfway through "dirty" and compared with the last pose of "in", when the bucket has
    // arrived.
    const engine::Image dirty = back.Render("dirty", back.Duration("dirty") * 0.5f);
    EXPECT_TRUE(PixelsDiffer(clean, dirty, {0, 0, 500, 500}, 400));
}

}  // namespace
}  // namespace lumeko::testing

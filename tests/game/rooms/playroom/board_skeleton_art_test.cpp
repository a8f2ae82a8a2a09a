/*
 * Loads the eraser's skeleton from the repository and checks it in two stages: its names and parts
 * as data, then its poses at chosen times. The pose test samples bones and slots without a
 * renderer and compares rendered pictures last, because that part is skipped where rendering is
 * unavailable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/skeleton_poses.h"

// The eraser: the names the scene plays are there, every part resolves, and the erase rubs the
// eraser to and fro while the idle settles it back upright.
namespace lumeko::testing {
namespace {

const std::string kEraser = "game05_playroom/source/03_board/board_eraser";

TEST(BoardSkeletonArt, TheEraserHasEraseAndIdleAndEveryPartResolves) {
    std::vector<std::string> problems;
    const auto data = LoadRepoSkeleton(kEraser, &problems);
    ASSERT_NE(data, nullptr);
    // The streamed front() is evaluated only when the expectation fails, so an empty list is never
    // read.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ExpectSkeletonHasNames(*data, {{"erase", "idle"}, {}, {"felt", "chalk", "block"}, {}});
    ExpectEveryPartResolves(*data);
}

TEST(BoardSkeletonArt, EraseRubsToAndFroAndIdleEndsAtRest) {
    SkeletonPoser eraser(kEraser);
    const float length = eraser.Duration("erase");
    // Both extremes start at the rest position 0, so each side must really be reached to pass its
    // 0.08 limit.
    float left = 0, right = 0;
    for (float t = 0; t <= length; t += length / 16) {
        ASSERT_TRUE(eraser.Pose("erase", t));
        const float x = eraser.BonePosition("block").x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_LT(left, -0.08f) << "rubs to the left";
    EXPECT_GT(right, 0.08f) << "and to the right";
    ASSERT_TRUE(eraser.Pose("idle", eraser.Duration("idle")));
    EXPECT_NEAR(eraser.BonePosition("block").x, 0, 1e-3f);
    EXPECT_TRUE(eraser.SlotQuad("chalk").empty()) << "the chalk dust settles at rest";
    // Posing erase and then idle again checks that idle brings the felt back after a rub.
    ASSERT_TRUE(eraser.Pose("erase", length / 4));
    EXPECT_FALSE(eraser.SlotQuad("chalk").empty()) << "and shows while it rubs";
    ASSERT_TRUE(eraser.Pose("idle", eraser.Duration("idle")));
    EXPECT_EQ(eraser.DrawnAttachment("felt"), "felt");

    std::string why;
    if (!eraser.EnableRendering(why, {-1.2f, -0.3f, 2.4f, 1.5f}))
        GTEST_SKIP() << why;
    const engine::Image a = eraser.Render("erase", length * 0.25f);
    const engine::Image b = eraser.Render("erase", length * 0.75f);
    EXPECT_TRUE(PixelsDiffer(a, b, eraser.PixelRect({-1.2f, -0.3f, 2.4f, 1.5f}), 200));
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/rect.h"
#include "tests/support/skeleton_poses.h"

// The tree's scissors and blower: every name the scene plays is there, every part resolves, and
// each animation shows what its name says.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game06_garden/source/01_tree/";
const std::string kScissors = kFolder + "tree_scissors";
const std::string kBlower = kFolder + "tree_blower";

TEST(TreeSkeletonArt, EveryNameTheSceneUsesIsThereAndEveryPartResolves) {
    for (const auto& [path, names] : {std::pair{kScissors, SkeletonNames{{"idle", "cut"}}},
                                      std::pair{kBlower, SkeletonNames{{"idle", "on"}}}}) {
        SCOPED_TRACE(path);
        std::vector<std::string> problems;
        const auto data = LoadRepoSkeleton(path, &problems);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ExpectSkeletonHasNames(*data, names);
        ExpectEveryPartResolves(*data);
    }
}

// "cut" closes the open blades onto each other and opens them again.
TEST(TreeSkeletonArt, TheCutClosesTheBladesAndOpensThemAgain) {
    SkeletonPoser scissors(kScissors);
    auto gap = [&scissors](const std::string& animation, float t) {
        scissors.Pose(animation, t);
        const engine::Rect upper = scissors.DrawnBounds({"upper_blade"});
        const engine::Rect lower = scissors.DrawnBounds({"lower_blade"});
        // How far the blades' tips stand apart: the top of the upper one over the bottom of the lower one.
        return (upper.y + upper.height) - lower.y;
    };
    const float open = gap("idle", 0);
    const float closed = gap("cut", 0.12f);
    EXPECT_LT(closed, open - 0.3f);
    EXPECT_NEAR(gap("cut", scissors.Duration("cut")), open, 0.02f);
}

// "on" shows the air drawn into the nozzle and shakes the body; "idle" shows no air.
TEST(TreeSkeletonArt, TheBlowerOnShowsTheAirAndShakes) {
    SkeletonPoser blower(kBlower);
    blower.Pose("idle", 0);
    EXPECT_TRUE(blower.SlotQuad("wind").empty());
    const engine::Vec2 rest = blower.DrawnBounds({"body"}).Center();
    blower.Pose("on", 0.2f);
    EXPECT_FALSE(blower.SlotQuad("wind").empty());
    const engine::Vec2 shaken = blower.DrawnBounds({"body"}).Center();
    EXPECT_GT(std::abs(shaken.x - rest.x) + std::abs(shaken.y - rest.y), 0.02f);
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/skeleton_poses.h"

// The repair tools: every name the popups play is there, every part resolves, the spray puffs a
// mist from its nozzle and the glue tube squeezes out a drop.
namespace lumeko::testing {
namespace {

const std::string kSpray = "game05_playroom/source/03_shelf/shelf_spray";
const std::string kGlue = "game05_playroom/source/03_shelf/shelf_glue";

TEST(ShelfPopupSkeletonArt, EveryNameTheToolsUseIsThereAndEveryPartResolves) {
    const std::pair<std::string, SkeletonNames> cases[] = {
        {kSpray, {{"idle", "spray"}}},
        {kGlue, {{"idle", "glue"}}},
    };
    for (const auto& [path, uses] : cases) {
        SCOPED_TRACE(path);
        std::vector<std::string> problems;
        const auto data = LoadRepoSkeleton(path, &problems);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ExpectSkeletonHasNames(*data, uses);
        ExpectEveryPartResolves(*data);
    }
}

struct PuffCase {
    std::string path;
    std::string animation;
    std::string slot;
};

// The puff shows only while its animation plays and is gone when it ends, so a spray at rest
// or after its puff shows no mist.
TEST(ShelfPopupSkeletonArt, ThePuffShowsMidAnimationAndIsGoneAtRestAndAtTheEnd) {
    const PuffCase cases[] = {{kSpray, "spray", "mist"}, {kGlue, "glue", "drop"}};
    for (const PuffCase& c : cases) {
        SCOPED_TRACE(c.path);
        SkeletonPoser tool(c.path);
        const float length = tool.Duration(c.animation);
        ASSERT_GT(length, 0);
        tool.Pose("idle", 0);
        EXPECT_EQ(tool.DrawnAttachment(c.slot), "");
        tool.Pose(c.animation, length * 0.5f);
        EXPECT_EQ(tool.DrawnAttachment(c.slot), c.slot);
        tool.Pose(c.animation, length);
        EXPECT_EQ(tool.DrawnAttachment(c.slot), "");
    }
}

TEST(ShelfPopupSkeletonArt, TheSprayHeadIsPressedAndTheGlueTubeSqueezed) {
    SkeletonPoser spray(kSpray);
    const float headRest = spray.BonePosition("head").y;
    spray.Pose("spray", 0.08f);
    EXPECT_LT(spray.BonePosition("head").y, headRest - 0.05f) << "the finger presses the head down";

    SkeletonPoser glue(kGlue);
    const float rest = glue.Bounds("idle", 0).width;
    EXPECT_LT(glue.Bounds("glue", 0.2f).width, rest * 0.95f) << "a squeezed tube is thinner";

    std::string why;
    if (!spray.EnableRendering(why, {-2, 0, 3, 2.4f}))
        GTEST_SKIP() << why;
    const engine::Image rest0 = spray.Render("idle", 0), puff = spray.Render("spray", 0.2f);
    EXPECT_TRUE(PixelsDiffer(rest0, puff, spray.PixelRect({-1.4f, 1.2f, 1.0f, 0.9f}), 400))
        << "the mist is drawn left of the nozzle";
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "tests/support/skeleton_poses.h"

// The tent activity's skeletons: the brush, the tent and the zoomed door. Every name the scenes
// play is there, every part resolves, and the motions show what they say.
namespace lumeko::testing {
namespace {

const std::string kBrush = "game05_playroom/source/02_rug/rug_brush";
const std::string kTent = "game05_playroom/source/02_tent/tent_tent";
const std::string kDoor = "game05_playroom/source/02_tent/tent_door";

engine::Vec2 Middle(const std::vector<engine::Vec2>& quad) {
    engine::Vec2 sum{};
    for (const engine::Vec2& p : quad)
        sum = sum + p;
    return sum * (1.0f / static_cast<float>(quad.size()));
}

TEST(TentSkeletonArt, EveryNameTheScenesUseIsThereAndEveryPartResolves) {
    struct Case {
        std::string path;
        SkeletonNames uses;
    };
    const Case cases[] = {{kBrush, {{"sweep", "idle"}}},
                          {kTent, {{"tent/fix", "tent/idle_03", "tent/idle_04"}}},
                          {kDoor, {{"idle", "fold"}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> problems;
        const auto data = LoadRepoSkeleton(c.path, &problems);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(data->HasParts());
        ExpectSkeletonHasNames(*data, c.uses);
        ExpectEveryPartResolves(*data);
    }
}

// The door at rest shows the left flap tied back at the side; the fold draws its inner corner
// across to the door's middle, the zip pull with it, and begins exactly at the rest pose.
TEST(TentSkeletonArt, TheFoldDrawsTheTiedBackFlapAcrossToTheMiddle) {
    SkeletonPoser door(kDoor);
    // The flap's picture hangs from the door's top: its bottom-right corner is the inner corner.
    auto inner = [&door] { return door.SlotQuad("flap").at(1); };
    ASSERT_TRUE(door.Pose("idle", 0));
    const engine::Vec2 open = inner();
    const engine::Vec2 pullOpen = Middle(door.SlotQuad("tab"));
    ASSERT_TRUE(door.Pose("fold", 0));
    EXPECT_NEAR(inner().x, open.x, 1e-3f) << "no jump at the first drag";
    ASSERT_TRUE(door.Pose("fold", 0.6f * door.Duration("fold")));
    const float partway = inner().x;
    ASSERT_TRUE(door.Pose("fold", door.Duration("fold")));
    EXPECT_LT(open.x, -1.5f) << "tied back at the side";
    EXPECT_NEAR(inner().x, 0, 0.05f) << "shut at the door's middle";
    EXPECT_GT(partway, open.x + 0.5f);
    EXPECT_LT(partway, -0.2f);
    EXPECT_GT(Middle(door.SlotQuad("tab")).x - pullOpen.x, 1.2f) << "the zip pull travels to the middle";
}

// The loose tent leans and sags; tied, it stands straight with the knot at its top; the idles
// go on from there, the second with the left flap shut.
TEST(TentSkeletonArt, TheTiedTentStandsStraightAndTheSecondIdleShutsTheLeftFlap) {
    SkeletonPoser tent(kTent);
    // The canvas picture's top edge is centred on the tent's peak.
    auto peak = [&tent] {
        const auto quad = tent.SlotQuad("canvas");
        return (quad.at(2) + quad.at(3)) * 0.5f;
    };
    ASSERT_TRUE(tent.Pose("", 0));
    const engine::Vec2 loose = peak();
    EXPECT_TRUE(tent.SlotQuad("knot").empty()) << "no knot before the rope";
    ASSERT_TRUE(tent.Pose("tent/fix", tent.Duration("tent/fix")));
    const engine::Vec2 fixed = peak();
    EXPECT_GT(fixed.y, loose.y + 0.5f);
    EXPECT_NEAR(fixed.x, 0, 0.02f) << "upright over its feet";
    EXPECT_GT(std::abs(loose.x), 0.2f) << "the loose tent leans";
    EXPECT_FALSE(tent.SlotQuad("knot").empty());
    for (const char* idle : {"tent/idle_03", "tent/idle_04"}) {
        SCOPED_TRACE(idle);
        ASSERT_TRUE(tent.Pose(idle, 0));
        EXPECT_NEAR(peak().y, fixed.y, 1e-3f);
        EXPECT_FALSE(tent.SlotQuad("knot").empty());
    }
    ASSERT_TRUE(tent.Pose("tent/idle_03", 0));
    EXPECT_EQ(tent.DrawnAttachment("flap_l"), "flap_l_open");
    ASSERT_TRUE(tent.Pose("tent/idle_04", 0));
    EXPECT_EQ(tent.DrawnAttachment("flap_l"), "flap_l_closed");
}

// The brush sweeps its bristles to and fro and comes back to rest.
TEST(TentSkeletonArt, TheBrushSweepsToAndFroAndComesToRest) {
    SkeletonPoser brush(kBrush);
    ASSERT_TRUE(brush.Pose("sweep", 0));
    const engine::Vec2 rest = Middle(brush.SlotQuad("bristles"));
    ASSERT_TRUE(brush.Pose("sweep", 0.125f));
    const float one = Middle(brush.SlotQuad("bristles")).x - rest.x;
    ASSERT_TRUE(brush.Pose("sweep", 0.375f));
    const float other = Middle(brush.SlotQuad("bristles")).x - rest.x;
    EXPECT_GT(std::abs(one), 0.15f);
    EXPECT_LT(one * other, 0) << "to one side, then the other";
    ASSERT_TRUE(brush.Pose("sweep", brush.Duration("sweep")));
    EXPECT_NEAR(Middle(brush.SlotQuad("bristles")).x, rest.x, 1e-3f);
}

}  // namespace
}  // namespace lumeko::testing

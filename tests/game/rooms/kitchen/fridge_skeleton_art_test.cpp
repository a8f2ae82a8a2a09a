#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The fridge's skeletons: every name the scene plays is in the data, every part resolves, and
// the motions that carry the feedback move their parts.
namespace lumeko::testing {
namespace {

const std::string kDir = "game02_kitchen/source/03_fridge/";

TEST(FridgeSkeletonArt, EveryNameTheSceneUsesIsInTheDataAndEveryPartResolves) {
    struct Case {
        std::string path, name;
        SkeletonNames uses;
    };
    const Case cases[] = {
        {kDir + "fridge_cleanser", "fridge_cleanser", {{"idle", "pump"}}},
        {kDir + "fridge_cloth",
         "fridge_cloth",
         {{"idle", "idle_02", "move"}, {}, {"dirt_fridge"}, {"dirt_fridge"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SkeletonPoser skeleton(c.path);
        EXPECT_EQ(skeleton.Data().name, c.name);
        ExpectSkeletonHasNames(skeleton.Data(), c.uses);
        EXPECT_TRUE(skeleton.Data().HasParts());
        ExpectEveryPartResolves(skeleton.Data());
    }
}

float Gap(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b) {
    if (a.empty() != b.empty())
        return 1;  // shown at one of the two moments only
    float gap = 0;
    for (size_t i = 0; i < a.size(); ++i)
        gap = std::max(gap, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
    return gap;
}

// The pump goes down and sprays; the wet cloth shows its water; the wipe swings the cloth.
TEST(FridgeSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    struct Case {
        std::string path, animationA;
        float timeA;
        std::string animationB;
        float timeB;
        std::string slot;
    };
    const Case cases[] = {
        {kDir + "fridge_cleanser", "pump", 0, "pump", 0.3f, "head"},
        {kDir + "fridge_cleanser", "pump", 0, "pump", 0.5f, "spray"},
        {kDir + "fridge_cleanser", "idle", 0, "idle", 0.6f, "head"},
        {kDir + "fridge_cloth", "idle", 0, "idle_02", 0, "wet"},
        {kDir + "fridge_cloth", "move", 0, "move", 0.15f, "body"},
        {kDir + "fridge_cloth", "move", 0.15f, "move", 0.45f, "body"},
        {kDir + "fridge_cloth", "idle", 0, "idle", 0.7f, "corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.animationA + " / " + c.animationB + " " + c.slot);
        SkeletonPoser skeleton(c.path);
        ASSERT_TRUE(skeleton.Pose(c.animationA, c.timeA));
        const auto a = skeleton.SlotQuad(c.slot);
        ASSERT_TRUE(skeleton.Pose(c.animationB, c.timeB));
        const auto b = skeleton.SlotQuad(c.slot);
        EXPECT_GT(Gap(a, b), 0.02f);
    }
}

// The dirt the scene puts on the cloth is drawn over the cloth, and the pump's spray only shows
// mid-pump.
TEST(FridgeSkeletonArt, TheClothsDirtDrawsOverItAndTheSprayShowsOnlyMidPump) {
    SkeletonPoser cloth(kDir + "fridge_cloth");
    ASSERT_TRUE(cloth.Pose("idle_02", 0));
    EXPECT_TRUE(cloth.SlotQuad("dirt_fridge").empty()) << "no dirt before the scene sets it";
    cloth.Skeleton().SetAttachment("dirt_fridge", "dirt_fridge");
    EXPECT_FALSE(cloth.SlotQuad("dirt_fridge").empty());
    SkeletonPoser bottle(kDir + "fridge_cleanser");
    ASSERT_TRUE(bottle.Pose("idle", 0));
    EXPECT_TRUE(bottle.SlotQuad("spray").empty());
    ASSERT_TRUE(bottle.Pose("pump", 0.5f));
    EXPECT_FALSE(bottle.SlotQuad("spray").empty());
}

}  // namespace
}  // namespace lumeko::testing

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The toilet skeletons: every name the scene plays is in the data, every part resolves, and the
// animations that carry the feedback move or show their parts.
namespace lumeko::testing {
namespace {

const std::string kDir = "game03_bathroom/source/01_toilet/";

struct NamesCase {
    std::string name;
    SkeletonNames uses;
};

TEST(ToiletSkeletonArt, EveryNameTheSceneUsesIsInTheDataAndEveryPartResolves) {
    const std::vector<NamesCase> cases = {
        {"toilet_fly", {{"fly", "die"}}},
        {"toilet_swatter", {{"idle", "hit"}}},
        {"toilet_plunger", {{"up", "stick"}}},
        {"toilet_cleaner", {{"idle", "spray"}}},
        {"toilet_brush", {{"idle", "move"}}},
        {"toilet_water", {{"idle", "down", "idle_02"}}},
        {"toilet_water_front", {{"idle"}, {}, {"water_dirty_front"}}},
        {"toilet_smell", {{"idle"}}},
        {"toilet_bubble", {{"idle"}}},
        {"toilet_flush", {{"splash"}}},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonPoser skeleton(kDir + c.name);
        EXPECT_EQ(skeleton.Data().name, c.name);
        ExpectSkeletonHasNames(skeleton.Data(), c.uses);
        EXPECT_TRUE(skeleton.Data().HasParts());
        ExpectEveryPartResolves(skeleton.Data());
    }
}

struct MotionCase {
    std::string name, animationA;
    float timeA;
    std::string animationB;
    float timeB;
    std::string slot;
};

// A part that must look different between two moments: the fly's wings beat and droop, the
// swatter swings, the plunger's cup stretches with the pull and squashes on sticking, the
// trigger and mist of the spray, the bristles scrub, the water swirls down, the splash rises.
TEST(ToiletSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    const std::vector<MotionCase> cases = {
        {"toilet_fly", "fly", 0, "fly", 0.06f, "wing_l"},
        {"toilet_fly", "fly", 0, "die", 0.4f, "wing_r"},
        {"toilet_swatter", "hit", 0, "hit", 0.1f, "head"},
        {"toilet_plunger", "up", 0, "up", 1, "cup"},
        {"toilet_plunger", "up", 0, "up", 1, "handle"},
        {"toilet_plunger", "stick", 0, "stick", 0.4f, "cup"},
        {"toilet_cleaner", "spray", 0, "spray", 0.1f, "trigger"},
        {"toilet_cleaner", "spray", 0.1f, "spray", 0.35f, "mist"},
        {"toilet_brush", "move", 0, "move", 0.1f, "bristles"},
        {"toilet_water", "down", 0, "down", 1.6f, "water"},
        {"toilet_water", "down", 0.5f, "down", 1.0f, "swirl"},
        {"toilet_smell", "idle", 0, "idle", 0.8f, "wave_c"},
        {"toilet_bubble", "idle", 0, "idle", 0.6f, "bubble"},
        {"toilet_flush", "splash", 0, "splash", 0.5f, "drop_0"},
    };
    for (const MotionCase& c : cases)
        ExpectSlotMoves({kDir + c.name, c.animationA, c.timeA, c.animationB, c.timeB, c.slot});
}

// The plunger's cup keeps its rim on the drain, 3.27 below the plunger's origin, whatever the
// pull shows: stretching goes up, never down off the drain.
TEST(ToiletSkeletonArt, ThePlungersCupStaysOnTheDrainThroughThePull) {
    SkeletonPoser plunger(kDir + "toilet_plunger");
    for (float t : {0.0f, 0.5f, 1.0f}) {
        ASSERT_TRUE(plunger.Pose("up", t));
        const auto quad = plunger.SlotQuad("cup");
        ASSERT_FALSE(quad.empty());
        float low = quad[0].y;
        for (const auto& p : quad)
            low = std::min(low, p.y);
        EXPECT_NEAR(low, -3.3f, 0.05f) << "at " << t;
    }
}

}  // namespace
}  // namespace lumeko::testing

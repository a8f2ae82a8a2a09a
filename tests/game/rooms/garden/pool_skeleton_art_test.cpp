#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The pool's skeletons: every name the scene plays is in the data, every part resolves, and the
// animations that carry the feedback move or show their parts.
namespace lumeko::testing {
namespace {

const std::string kDir = "game06_garden/source/03_pool/";
const std::vector<std::string> kToys = {"mattress", "ball", "duck", "boat", "ring", "octopus"};

struct NamesCase {
    std::string name;
    SkeletonNames uses;
};

TEST(PoolSkeletonArt, EveryNameTheSceneUsesIsInTheDataAndEveryPartResolves) {
    std::vector<NamesCase> cases = {
        {"pool_net",
         {{"idle", "move"},
          {},
          {"dirt_leaf_0", "dirt_leaf_1", "dirt_leaf_2", "dirt_leaf_3"},
          {"dirt_leaf_1", "dirt_leaf_2", "dirt_leaf_3"}}},
        {"pool_hose", {{"idle", "on"}}},
        {"pool_water", {{"idle"}}},
        {"pool_pump", {{"idle", "air"}}},
        {"pool_popup_hose", {{"spin", "water", "not"}}},
    };
    for (const std::string& toy : kToys)
        cases.push_back({"pool_toy_" + toy, {{"drop", "float"}}});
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
    std::string name, animation;
    float timeA, timeB;
    std::string slot;
};

// The net swishes, the hose's trigger squeezes and its spray shows, the water's shine drifts,
// each toy falls in and bobs, the pump squashes and blows a puff along its tube, the popup hose's
// nut turns, its water spurts and its pipe wiggles.
TEST(PoolSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    std::vector<MotionCase> cases = {
        {"pool_net", "move", 0, 0.12f, "rim"},        {"pool_hose", "on", 0, 0.1f, "trigger"},
        {"pool_hose", "on", 0, 0.2f, "spray"},        {"pool_water", "idle", 0, 1.5f, "shine"},
        {"pool_pump", "air", 0, 0.1f, "body"},        {"pool_pump", "air", 0, 0.3f, "puff"},
        {"pool_popup_hose", "spin", 0, 0.1f, "nut"},  {"pool_popup_hose", "water", 0, 0.2f, "water"},
        {"pool_popup_hose", "not", 0, 0.15f, "pipe"},
    };
    for (const std::string& toy : kToys) {
        cases.push_back({"pool_toy_" + toy, "drop", 0, 0.6f, "body"});
        cases.push_back({"pool_toy_" + toy, "drop", 0, 0.3f, "ripple"});
        cases.push_back({"pool_toy_" + toy, "float", 0, 1.0f, "body"});
    }
    for (const MotionCase& c : cases)
        ExpectSlotMoves({kDir + c.name, c.animation, c.timeA, c.animation, c.timeB, c.slot});
}

// A dropped toy ends its fall where it floats: the last pose of "drop" is the first of "float".
TEST(PoolSkeletonArt, EachToyLandsWhereItFloats) {
    for (const std::string& toy : kToys) {
        SCOPED_TRACE(toy);
        SkeletonPoser skeleton(kDir + "pool_toy_" + toy);
        ASSERT_TRUE(skeleton.Pose("drop", skeleton.Duration("drop")));
        const auto landed = skeleton.SlotQuad("body");
        ASSERT_TRUE(skeleton.Pose("float", 0));
        EXPECT_LT(QuadGap(landed, skeleton.SlotQuad("body")), 0.15f);
    }
}

}  // namespace
}  // namespace lumeko::testing

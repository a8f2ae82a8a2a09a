#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The playground's skeletons: every name the scenes play is in the data, every part resolves,
// and the animations that carry the feedback move or show their parts.
namespace lumeko::testing {
namespace {

const std::string kSource = "game07_playground/source/";
const std::vector<std::string> kTokens = {"tami", "ruvo", "reeta", "pim"};

std::string Mower(const std::string& token) {
    return kSource + "export/05_mini_grass/mini_grass_c_" + token + "_SkeletonData";
}
std::string Figure(const std::string& token) {
    return kSource + "export/common/mini_figure_" + token;
}

std::vector<std::string> MowerAnimations() {
    std::vector<std::string> names = {"ending_01_fb", "ending_02_fb"};
    for (const char* set : {"idle_", "walk_", "light_", "wow_", "hedgehog_"})
        for (const char* d : {"r", "l", "b", "fb"})
            names.push_back(std::string(set) + d);
    return names;
}

TEST(PlaygroundSkeletonArt, EveryNameTheScenesUseIsInTheDataAndEveryPartResolves) {
    struct Case {
        std::string path;
        SkeletonNames uses;
    };
    std::vector<Case> cases = {
        {kSource + "05_mini_grass/mini_grass_tile", {{"idle_01", "idle_02"}}},
        {kSource + "05_mini_grass/mini_grass_hedgehog", {{"idle", "up", "down", "attack"}}},
        {kSource + "05_mini_grass/mini_grass_magic", {{"idle"}}},
    };
    for (const std::string& token : kTokens) {
        cases.push_back({Mower(token), {MowerAnimations()}});
        cases.push_back(
            {Figure(token),
             {{"01_mini_contents/idle_01", "01_mini_contents/idle_02", "01_mini_contents/passion_01",
               "01_mini_contents/passion_02", "01_mini_contents/passion_03", "02_opening/pose",
               "06_ending/joy", "06_ending/sad"}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SkeletonPoser skeleton(c.path);
        ExpectSkeletonHasNames(skeleton.Data(), c.uses);
        EXPECT_TRUE(skeleton.Data().HasParts());
        ExpectEveryPartResolves(skeleton.Data());
    }
}

// A part that must look different between two moments.
TEST(PlaygroundSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    const std::string tile = kSource + "05_mini_grass/mini_grass_tile";
    const std::string hedgehog = kSource + "05_mini_grass/mini_grass_hedgehog";
    const std::vector<SlotMotion> cases = {
        {tile, "idle_01", 0, "idle_02", 0, "tall"},                     // cut grass loses its blades
        {hedgehog, "idle", 0, "up", 0.5f, "body"},                      // the hedgehog pops up
        {hedgehog, "up", 0.5f, "down", 0.5f, "body"},                   // and goes down again
        {hedgehog, "attack", 0, "attack", 0.15f, "body"},               // it jabs
        {Mower("tami"), "walk_r", 0, "walk_r", 0.12f, "wheel_f"},       // wheels turn
        {Mower("tami"), "walk_r", 0, "walk_l", 0, "deck"},              // facing left is the mirror
        {Mower("tami"), "idle_r", 0, "light_r", 0, "glow"},             // boosted: the glow shows
        {Mower("ruvo"), "wow_fb", 0, "wow_fb", 0.25f, "deck"},          // a bump jumps
        {kSource + "05_mini_grass/mini_grass_magic", "idle", 0.1f, "idle", 0.5f, "ring"},  // the puff shows and grows
        {Mower("ruvo"), "hedgehog_r", 0, "hedgehog_r", 0.15f, "deck"},  // a hedgehog knocks it back
        {Mower("pim"), "ending_01_fb", 0, "ending_01_fb", 0.3f, "rider"},
        {Mower("pim"), "idle_fb", 0, "ending_02_fb", 0, "head"},
        {Figure("tami"), "01_mini_contents/idle_01", 0, "01_mini_contents/idle_02", 0.3f, "arm_r"},
        {Figure("reeta"), "06_ending/joy", 0, "06_ending/joy", 0.4f, "body"},
        {Figure("reeta"), "06_ending/joy", 0, "06_ending/sad", 0.5f, "tear"},
        {Figure("pim"), "01_mini_contents/passion_01", 0, "01_mini_contents/passion_01", 0.37f, "body"},
        {Figure("ruvo"), "01_mini_contents/idle_01", 0, "02_opening/pose", 0, "arm_l"},
    };
    for (const SlotMotion& c : cases)
        ExpectSlotMoves(c);
}

// Up the board the mower is seen from behind (no face), down the board from the front.
TEST(PlaygroundSkeletonArt, TheRiderShowsItsFaceExceptWhenDrivingUpTheBoard) {
    SkeletonPoser mower(Mower("reeta"));
    for (const char* set : {"idle_", "walk_", "wow_"}) {
        ASSERT_TRUE(mower.Pose(std::string(set) + "b", 0));
        EXPECT_EQ(mower.DrawnAttachment("face"), "") << set;
        EXPECT_EQ(mower.DrawnAttachment("head"), "head_back") << set;
        ASSERT_TRUE(mower.Pose(std::string(set) + "fb", 0));
        EXPECT_NE(mower.DrawnAttachment("face"), "") << set;
    }
}

}  // namespace
}  // namespace lumeko::testing

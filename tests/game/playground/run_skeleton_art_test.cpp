#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The tap race's skeletons: every name the scenes play is in the data, every part resolves, and
// the animations that carry the feedback move or show their parts.
namespace lumeko::testing {
namespace {

const std::string kSource = "game07_playground/source/";

std::string Runner(const std::string& token) {
    return kSource + "export/common/" + token + "_SkeletonData";
}
std::string Thing(const std::string& name) {
    return kSource + "run/" + name;
}

TEST(RunSkeletonArt, EveryNameTheScenesUseIsInTheDataAndEveryPartResolves) {
    struct Case {
        std::string path;
        SkeletonNames uses;
    };
    std::vector<Case> cases = {
        {Thing("run_pad"), {{"idle", "on"}}},      {Thing("run_carpet"), {{"idle", "fur"}}},
        {Thing("run_book"), {{"idle", "spread"}}}, {Thing("run_firework"), {{"idle", "burst"}}},
        {Thing("run_magic"), {{"idle"}}},
    };
    for (const char* token : {"tami", "ruvo", "reeta", "pim"})
        cases.push_back({Runner(token),
                         {{"03_mini_run/idle", "03_mini_run/walk", "03_mini_run/run", "03_mini_run/joy",
                           "03_mini_run/obstacle", "03_mini_run/arrow", "03_mini_run/ending_01",
                           "03_mini_run/ending_02"}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectSkeletonFile(c.path, c.uses, true);
    }
}

// A part that must look different between two moments.
TEST(RunSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    const std::vector<SlotMotion> cases = {
        {Runner("tami"), "03_mini_run/walk", 0, "03_mini_run/walk", 0.4f, "leg_f"},       // the legs step
        {Runner("ruvo"), "03_mini_run/run", 0, "03_mini_run/run", 0.2f, "leg_b"},         // and faster
        {Runner("reeta"), "03_mini_run/idle", 0, "03_mini_run/obstacle", 0, "body"},      // leaning into it
        {Runner("pim"), "03_mini_run/joy", 0, "03_mini_run/joy", 0.4f, "body"},           // a hop
        {Runner("tami"), "03_mini_run/idle", 0, "03_mini_run/ending_01", 0.3f, "arm_f"},  // arms up
        {Runner("tami"), "03_mini_run/ending_02", 0, "03_mini_run/ending_02", 1.0f, "tear"},
        {Thing("run_pad"), "on", 0, "on", 0.2f, "arrows"},
        {Thing("run_carpet"), "fur", 0, "fur", 0.2f, "fur"},
        {Thing("run_book"), "spread", 0, "spread", 1.0f, "cover"},  // the cover turns over
        {Thing("run_firework"), "burst", 0.1f, "burst", 1.2f, "star"},
        {Thing("run_magic"), "idle", 0.1f, "idle", 0.5f, "ring"},
    };
    for (const SlotMotion& c : cases)
        ExpectSlotMoves(c);
}

// What a boost, a slowdown and a loss show on the runner, and what they do not show otherwise.
TEST(RunSkeletonArt, TheRunnerShowsItsBoostStrainAndSadness) {
    SkeletonPoser runner(Runner("ruvo"));
    struct Case {
        const char* animation;
        const char* slot;
        const char* shown;  // "" for nothing
    };
    const Case cases[] = {
        {"03_mini_run/run", "arrows", ""},
        {"03_mini_run/arrow", "arrows", "arrows"},
        {"03_mini_run/walk", "effort", ""},
        {"03_mini_run/obstacle", "effort", "effort"},
        {"03_mini_run/obstacle", "face", "face_sad"},
        {"03_mini_run/ending_02", "face", "face_sad"},
        {"03_mini_run/ending_01", "face", "face_wow"},
        {"03_mini_run/ending_01", "tear", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runner.Pose(c.animation, 0.1f));
        EXPECT_EQ(runner.DrawnAttachment(c.slot), c.shown) << c.animation << " " << c.slot;
    }
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/skeleton_poses.h"

// The robot race's skeletons: every animation the robots play is in each robot's data with its
// parts, and each shows what its name says.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game07_playground/source/vacuum/";
const std::string kRobots = "game07_playground/source/export/04_mini_robot/";
const std::vector<std::string> kTokens = {"tami", "ruvo", "reeta", "pim"};

std::string Robot(const std::string& token) {
    return kRobots + "mini_robot_d_" + token + "_SkeletonData";
}

TEST(VacuumSkeletonArt, EveryRobotHasEveryAnimationTheRaceUses) {
    const SkeletonNames uses = {{"idle", "move", "wow", "wow_on", "wow_off", "light", "magnet", "magnet_on",
                                 "magnet_off", "slow", "slow_on", "slow_off", "ending_01", "ending_02"}};
    for (const std::string& token : kTokens) {
        SCOPED_TRACE(token);
        ExpectSkeletonFile(Robot(token), uses, true);
    }
    ExpectSkeletonFile(kFolder + "mini_robot_magic", {{"idle"}}, true);
}

// Driving turns the brushes, still poses keep them still; each effect shows its sign.
TEST(VacuumSkeletonArt, EachPoseShowsWhatItsNameSays) {
    const SlotMotion moves[] = {
        {Robot("tami"), "move", 0, "move", 0.1f, "brush_l"},
        {Robot("ruvo"), "wow", 0, "wow", 0.12f, "shell"},
        {Robot("pim"), "ending_01", 0, "ending_01", 0.3f, "shell"},
        {kFolder + "mini_robot_magic", "idle", 0.1f, "idle", 0.5f, "ring"},  // the entrance puff grows
    };
    for (const SlotMotion& m : moves)
        ExpectSlotMoves(m);
    // With the finger down ("_on") the brushes have turned where the "_off" pose keeps them.
    for (const char* effect : {"wow", "magnet", "slow"}) {
        SCOPED_TRACE(effect);
        SkeletonPoser robot(Robot("pim"));
        ASSERT_TRUE(robot.Pose(std::string(effect) + "_on", 0.2f));
        const auto on = robot.SlotQuad("brush_l");
        ASSERT_TRUE(robot.Pose(std::string(effect) + "_off", 0.2f));
        EXPECT_GT(QuadGap(on, robot.SlotQuad("brush_l")), 0.02f);
    }

    struct Sign {
        std::string animation, slot, attachment;
    } signs[] = {
        {"idle", "glow", ""},
        {"light", "glow", "glow"},
        {"idle", "badge", ""},
        {"magnet", "badge", "magnet"},
        {"slow_on", "badge", "slow_cloud"},
        {"slow", "eyes", "eyes_sleepy"},
        {"wow", "eyes", "eyes_wow"},
        {"ending_02", "face", "face_sad"},
        {"ending_01", "face", "face_happy"},
    };
    SkeletonPoser robot(Robot("reeta"));
    for (const Sign& s : signs) {
        ASSERT_TRUE(robot.Pose(s.animation, 0));
        EXPECT_EQ(robot.DrawnAttachment(s.slot), s.attachment) << s.animation;
    }
}

}  // namespace
}  // namespace lumeko::testing

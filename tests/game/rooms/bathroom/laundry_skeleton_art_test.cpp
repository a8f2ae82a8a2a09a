#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/render/rect.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "tests/support/skeleton_poses.h"

// The washing machine (back and front) and the two detergent boxes: every name the scene plays is
// there, every part resolves, and the door, the case, the spin and the pour show what their names
// say.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game03_bathroom/source/03_laundry/";
const std::string kBack = kFolder + "laundry_machine_back_SkeletonData";
const std::string kFront = kFolder + "laundry_machine_front_SkeletonData";
const std::string kDetergent[] = {kFolder + "laundry_detergent_white_SkeletonData",
                                  kFolder + "laundry_detergent_color_SkeletonData"};

struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(LaundrySkeletonArt, EveryNameTheSceneUsesIsThereAndEveryPartResolves) {
    const SkeletonNames machine{{LaundryMachine::kDoorOpen, LaundryMachine::kCaseOpen, LaundryMachine::kOn}};
    const NamesCase cases[] = {
        {kBack, machine},
        {kFront, machine},
        {kDetergent[0], {{"idle", "sprinkle"}}},
        {kDetergent[1], {{"idle", "sprinkle"}}},
    };
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses);
}

// The scene winds both clips back to 0 to close them, so their start must be the shut pose.
TEST(LaundrySkeletonArt, TheDoorSwingsOpenOnItsHingeAndTheCaseSlidesOutBothShutAtTheirStart) {
    SkeletonPoser front(kFront);
    front.Pose(LaundryMachine::kDoorOpen, 0);
    const engine::Rect shut = front.DrawnBounds({"door"});
    front.Pose(LaundryMachine::kDoorOpen, front.Duration(LaundryMachine::kDoorOpen));
    const engine::Rect open = front.DrawnBounds({"door"});
    EXPECT_LT(open.x, shut.x - 0.5f) << "the open door swings out to the hinge's side";
    EXPECT_LT(open.width, shut.width * 0.6f) << "seen edge-on, the open door is narrower";

    SkeletonPoser back(kBack);
    back.Pose(LaundryMachine::kCaseOpen, 0);
    const engine::Rect caseShut = back.DrawnBounds({"case"});
    const engine::Rect slot = back.DrawnBounds({"slot"});
    EXPECT_NEAR(caseShut.x, slot.x, 0.05f) << "the shut case sits in its slot";
    back.Pose(LaundryMachine::kCaseOpen, back.Duration(LaundryMachine::kCaseOpen));
    EXPECT_LT(back.DrawnBounds({"case"}).x, slot.x - 0.5f) << "the open case slides out of its slot";
}

// The scene spins the pile for LaundryMachine::kSpinSeconds: the drum must turn and the machine
// shake through all of it, with the light on, not for a moment at its start.
TEST(LaundrySkeletonArt, TheSpinTurnsTheDrumAndShakesTheMachineForTheWholeWash) {
    SkeletonPoser back(kBack);
    SkeletonPoser front(kFront);
    ASSERT_GE(back.Duration(LaundryMachine::kOn), LaundryMachine::kSpinSeconds);
    back.Pose(LaundryMachine::kOn, 0);
    EXPECT_NE(back.DrawnAttachment("light"), "") << "the light comes on with the spin";
    const auto door = [&front](float t) {
        front.Pose(LaundryMachine::kOn, t);
        return front.DrawnBounds({"door"});
    };
    for (float t = 0.5f; t < LaundryMachine::kSpinSeconds - 0.3f; t += 0.5f) {
        SCOPED_TRACE(t);
        back.Pose(LaundryMachine::kOn, t);
        const std::vector<engine::Vec2> drum = back.SlotQuad("drum");
        back.Pose(LaundryMachine::kOn, t + 0.15f);
        const std::vector<engine::Vec2> later = back.SlotQuad("drum");
        ASSERT_EQ(drum.size(), 4u);
        ASSERT_EQ(later.size(), 4u);
        EXPECT_GT((later[0] - drum[0]).Length(), 0.1f) << "the drum turns";
        const engine::Rect now = door(t), soon = door(t + 0.05f);
        EXPECT_GT(std::abs(now.y - soon.y) + std::abs(now.x - soon.x), 0.005f)
            << "the door shakes with the machine";
    }
}

TEST(LaundrySkeletonArt, TheSprinkleTipsTheBoxOverAndPoursPowderThatTheIdleDoesNotShow) {
    for (const std::string& path : kDetergent) {
        SCOPED_TRACE(path);
        SkeletonPoser box(path);
        box.Pose("idle", 0);
        EXPECT_EQ(box.DrawnAttachment("powder"), "") << "no powder while it waits";
        const engine::Rect upright = box.DrawnBounds({"bottle"});
        box.Pose("sprinkle", box.Duration("sprinkle") * 0.6f);
        EXPECT_NE(box.DrawnAttachment("powder"), "") << "powder falls while it pours";
        const engine::Rect tipped = box.DrawnBounds({"bottle"});
        EXPECT_GT(tipped.width, upright.width * 1.1f) << "a box tipped over lies wider than it stands";
    }
}

}  // namespace
}  // namespace lumeko::testing

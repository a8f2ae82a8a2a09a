/*
 * Checks the three sterilizer skeletons without loading the scene, by posing them at chosen times
 * and reading the drawn attachments and slot corners. The first test confirms that the names exist
 * and the parts resolve; the others measure the motions. Several times come from how the scene
 * uses the art, such as kGuideSeconds and the fifth of "close" that a full pull shows, so a change
 * to either side can break the match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "tests/support/skeleton_poses.h"

// The sterilizer's three skeletons: every name the scene plays is there, every part resolves,
// and the motions a child watches show what their names say.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game02_kitchen/source/02_sterilizer/";
const std::string kHead = kFolder + "sterilizer_head_SkeletonData";
const std::string kBack = kFolder + "sterilizer_back_SkeletonData";
const std::string kFront = kFolder + "sterilizer_front_SkeletonData";

// Highest corner of a slot's quad. An empty quad gives -1e9, and Bottom gives 1e9, so a slot that
// is not drawn does not pass for one near the hinge.
float Top(const std::vector<engine::Vec2>& quad) {
    float y = -1e9f;
    for (const engine::Vec2& p : quad)
        y = std::max(y, p.y);
    return y;
}
float Bottom(const std::vector<engine::Vec2>& quad) {
    float y = 1e9f;
    for (const engine::Vec2& p : quad)
        y = std::min(y, p.y);
    return y;
}

struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(SterilizerSkeletonArt, EveryNameTheSceneUsesIsThereAndEveryPartResolves) {
    const NamesCase cases[] = {{kHead, {{"close", "move", "on"}}}, {kBack, {{"on"}}}, {kFront, {{"on"}}}};
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses, true);
}

TEST(SterilizerSkeletonArt, TheLidSwingsFromStandingOpenDownOverTheChamber) {
    SkeletonPoser head(kHead);
    const float length = head.Duration("close");
    ASSERT_TRUE(head.Pose("close", 0));
    EXPECT_EQ(head.DrawnAttachment("door"), "door_open");
    const std::vector<engine::Vec2> open = head.SlotQuad("door");
    ASSERT_EQ(open.size(), 4u);
    EXPECT_GT(Top(open), 1.2f) << "standing up from the hinge";
    EXPECT_NEAR(Bottom(open), 0, 0.05f);

    // Two units of pull at a tenth each show 0.2 of "close", the most a child sees while still
    // holding the door.
    ASSERT_TRUE(head.Pose("close", 0.2f * length));
    EXPECT_LT(Top(head.SlotQuad("door")), Top(open) - 0.4f) << "a full pull shows the lid tipping";

    ASSERT_TRUE(head.Pose("close", length));
    EXPECT_EQ(head.DrawnAttachment("door"), "door_closed");
    const std::vector<engine::Vec2> shut = head.SlotQuad("door");
    // The hinge lies at y 0: the open lid has its lower edge there and the shut lid its upper
    // edge, so the lid turns about one line.
    EXPECT_NEAR(Top(shut), 0, 0.05f);
    EXPECT_LT(Bottom(shut), -2.0f) << "hanging down over the dishes";
}

TEST(SterilizerSkeletonArt, TheWiggleDipsTheLidAndOutlastsTheGuideBackWhereItStarted) {
    SkeletonPoser head(kHead);
    // The guide has to cut "move" short; a wiggle no longer than the guide would reach its own end
    // first.
    EXPECT_GT(head.Duration("move"), SterilizerScene::kGuideSeconds);
    ASSERT_TRUE(head.Pose("move", 0));
    const float rest = Top(head.SlotQuad("door"));
    ASSERT_TRUE(head.Pose("move", 0.2f));
    EXPECT_LT(Top(head.SlotQuad("door")), rest - 0.15f);
    // The guide swaps the wiggle for the open lid here: no jump to see.
    ASSERT_TRUE(head.Pose("move", SterilizerScene::kGuideSeconds));
    EXPECT_NEAR(Top(head.SlotQuad("door")), rest, 0.02f);
}

struct RunCase {
    std::string path;
    std::string slot;
    std::string attachmentWhileOn;
};

TEST(SterilizerSkeletonArt, RunningShowsTheShutLidFoggingTheLightAndTheLampOn) {
    const RunCase cases[] = {{kHead, "door", "door_closed"},
                             {kHead, "fog", "fog"},
                             {kBack, "glow", "glow"},
                             {kFront, "lamp", "lamp_on"}};
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.path + " " + c.slot);
        SkeletonPoser poser(c.path);
        ASSERT_TRUE(poser.Pose("", 0));
        // The attachment must be absent before "on" is posed, otherwise finding it afterwards
        // would prove nothing about the animation.
        EXPECT_NE(poser.DrawnAttachment(c.slot), c.attachmentWhileOn);
        ASSERT_TRUE(poser.Pose("on", 2.0f));
        EXPECT_EQ(poser.DrawnAttachment(c.slot), c.attachmentWhileOn);
        EXPECT_FALSE(poser.SlotQuad(c.slot).empty()) << "and drawn";
    }
    SkeletonPoser front(kFront);
    ASSERT_TRUE(front.Pose("on", 0));
    const std::vector<engine::Vec2> dial = front.SlotQuad("dial");
    ASSERT_TRUE(front.Pose("on", 1.0f));
    const std::vector<engine::Vec2> turned = front.SlotQuad("dial");
    // Both sizes are asserted before corner 0 is read from each quad.
    ASSERT_EQ(dial.size(), 4u);
    ASSERT_EQ(turned.size(), 4u);
    // Compares the same corner at 0 s and 1 s; a dial standing still would give a distance of 0.
    EXPECT_GT((dial[0] - turned[0]).Length(), 0.1f) << "the timer dial turns";
}

}  // namespace
}  // namespace lumeko::testing

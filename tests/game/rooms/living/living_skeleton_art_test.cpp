/*
 * Checks the living room's skeleton data without running a scene: a SkeletonPoser loads one
 * skeleton, poses it at a chosen time and returns the quads or bounds of what it draws. One table
 * lists the names the game's code depends on, another lists parts that must change between two
 * moments. The remaining tests cover relations that a single name or part can't show, such as
 * glass tilting with its frame, sprouts growing gradually and buds opening. An empty quad means
 * that a slot draws nothing at that time, and many checks rest on this.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The living room's skeletons: every name the game's code plays is in the data, every name the
// data uses is defined, and the animations that carry an activity's feedback visibly change.
namespace lumeko::testing {
namespace {

using engine::Vec2;

const std::string kPot = "game01_livingroom/source/01_pot/";
const std::string kExport = "game01_livingroom/source/export/";
const std::string kSofa = "game01_livingroom/source/02_sofa/";
const std::string kFrame = "game01_livingroom/source/03_frame/";
const std::string kHub = "game01_livingroom/source/00_contents/";
// These go into both file paths and data names, so a new kind needs files for its seed, its growth
// and its flower.
const char* const kKinds[] = {"pansy", "tulip", "white"};

float Area(const engine::Rect& r) {
    return r.width * r.height;
}

// The angle in degrees of the edge from corner 0 to corner 1; 57.29578 is 180 / pi. An edge from
// (0, 0) to (1, 1) gives 45. The quad must hold at least two corners, so callers check for an
// empty one first.
float EdgeAngle(const std::vector<Vec2>& quad) {
    return std::atan2(quad[1].y - quad[0].y, quad[1].x - quad[0].x) * 57.29578f;
}

// ---- names -------------------------------------------------------------------------------------

struct NamesCase {
    std::string path;
    std::string name;  // the data's name, which scenes and tests compare
    // Animations come first, then skins, then the slot and attachment names; lists left out at the
    // end stay empty and ask for nothing.
    SkeletonNames uses;
};

// Builds the table of names by path. The data's own name can differ from the file's:
// pot_e_flower_pansy_SkeletonData must call itself pot_pansy. A name changed in the game's code
// has to be changed here too, or the test keeps checking the old one.
std::vector<NamesCase> NamesTheCodeUses() {
    std::vector<NamesCase> cases;
    for (const char* kind : kKinds) {
        cases.push_back(
            {kPot + "pot_grow_" + kind + "_SkeletonData", std::string("pot_grow_") + kind, {{"pot/grow"}}});
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData",
                         std::string("pot_seed_") + kind,
                         {{"idle", "plant"}}});
        cases.push_back({kExport + "pot_e_flower_" + kind + "_SkeletonData",
                         std::string("pot_") + kind,
                         {{"living_contents/clean", "living_contents/dirty", "pot/bloom", "pot/ending"},
                          {"default", "old_1"}}});
    }
    cases.push_back({kPot + "pot_bug_SkeletonData", "pot_bug", {{"idle", "touch"}}});
    cases.push_back(
        {kPot + "sun_SkeletonData", "sun", {{"game01_livingroom/idle", "game01_livingroom/light"}}});
    cases.push_back({kPot + "sun_rainbow_SkeletonData", "rainbow", {{"rainbow", "ending"}}});
    cases.push_back(
        {kFrame + "frame_SkeletonData",
         "frame",
         {{"frame/move", "frame/sparkle"}, {"default", "family", "party", "winter"}, {"glass"}, {"glass"}}});
    // This skeleton shares the data name "frame" with the one above, so only the path tells them
    // apart. It has no glass to ask for.
    cases.push_back(
        {kHub + "living_contents_frame_SkeletonData",
         "frame",
         {{"living_contents/clean", "living_contents/dirty"}, {"default", "family", "party", "winter"}}});
    cases.push_back({kSofa + "sofa_vacuum", "sofa_vacuum", {{"idle", "on"}}});
    cases.push_back({kSofa + "sofa_roller", "sofa_roller", {{"idle", "move_01"}}});
    return cases;
}

// Loading fails on any complaint of the parser (an unknown bone or slot in a slot, a skin or a
// timeline); an unknown attachment name draws nothing at run time (logged once), so it fails here.
TEST(LivingSkeletonArt, EveryNameTheCodePlaysIsInTheDataAndEveryNameTheDataUsesIsDefined) {
    for (const NamesCase& c : NamesTheCodeUses()) {
        // The two frame skeletons have the same name, so a failure is reported with the path.
        SCOPED_TRACE(c.path);
        SkeletonPoser skeleton(c.path);
        EXPECT_EQ(skeleton.Data().name, c.name);
        ExpectSkeletonHasNames(skeleton.Data(), c.uses);
        EXPECT_TRUE(skeleton.Data().HasParts()) << "drawn in parts";
        ExpectEveryPartResolves(skeleton.Data());
    }
}

// ---- motion ------------------------------------------------------------------------------------

struct MotionCase {
    std::string path, skin, animation, slot;
    // Seconds into the animation; the slot's quad is taken at both.
    float from, to;
};

// A part that must look different between two moments of the animation that carries the
// feedback (the old placeholder showed one still picture all along).
TEST(LivingSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    // Each row gives path, skin, animation and slot, then the two times. The first four are all
    // strings, so swapped ones still compile. An empty skin asks for no particular skin.
    std::vector<MotionCase> cases = {
        {kPot + "pot_bug_SkeletonData", "", "idle", "leg0", 0, 0.25f},
        {kPot + "pot_bug_SkeletonData", "", "idle", "body", 0, 0.25f},
        {kPot + "pot_bug_SkeletonData", "", "touch", "leg1", 0, 0.05f},
        {kPot + "pot_bug_SkeletonData", "", "touch", "wing", 0, 0.05f},
        {kPot + "sun_SkeletonData", "", "game01_livingroom/idle", "rays", 0, 1.0f},
        {kPot + "sun_SkeletonData", "", "game01_livingroom/idle", "eyeL", 0, 1.28f},
        {kPot + "sun_SkeletonData", "", "game01_livingroom/light", "rays", 0, 0.25f},
        {kPot + "sun_rainbow_SkeletonData", "", "rainbow", "wedge5", 0.3f, 1.0f},
        {kPot + "sun_rainbow_SkeletonData", "", "rainbow", "wedge2", 0.3f, 0.6f},
        {kPot + "sun_rainbow_SkeletonData", "", "ending", "star0", 0.1f, 0.3f},
        {kFrame + "frame_SkeletonData", "party", "frame/move", "body", 0.22f, 0.6f},
        {kFrame + "frame_SkeletonData", "party", "frame/move", "photo", 0.22f, 0.6f},
        {kFrame + "frame_SkeletonData", "party", "frame/sparkle", "shine", 0.2f, 0.5f},
        {kHub + "living_contents_frame_SkeletonData", "party", "living_contents/clean", "glint", 0, 0.5f},
        {kHub + "living_contents_frame_SkeletonData", "", "living_contents/dirty", "body", 0, 1.0f},
        {kSofa + "sofa_vacuum", "", "on", "body", 0, 0.05f},
        {kSofa + "sofa_vacuum", "", "on", "nozzle", 0, 0.05f},
        {kSofa + "sofa_vacuum", "", "on", "swirl", 0, 0.1f},
        {kSofa + "sofa_roller", "", "move_01", "stripe2", 0, 0.25f},
    };
    for (const char* kind : kKinds) {
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData", "", "plant", "body", 0, 0.2f});
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData", "", "plant", "seed1", 0, 0.3f});
        cases.push_back({kPot + "pot_seed_" + kind + "_SkeletonData", "", "idle", "body", 0, 0.15f});
        cases.push_back({kPot + "pot_grow_" + kind + "_SkeletonData", "", "pot/grow", "leaf2", 0.4f, 1.8f});
        cases.push_back(
            {kExport + "pot_e_flower_" + kind + "_SkeletonData", "", "pot/ending", "petal0", 0, 0.75f});
        // The dead plant is posed with its own skin, old_1, unlike the other rows for this
        // skeleton.
        cases.push_back({kExport + "pot_e_flower_" + kind + "_SkeletonData", "old_1", "living_contents/dirty",
                         "stink1", 0, 1});
    }
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.path + " " + c.animation + " " + c.slot);
        SkeletonPoser skeleton(c.path);
        skeleton.Pose(c.animation, c.from, c.skin);
        // Taken as a copy before the second pose, so both moments can be compared.
        const auto early = skeleton.SlotQuad(c.slot);
        skeleton.Pose(c.animation, c.to, c.skin);
        const auto late = skeleton.SlotQuad(c.slot);
        // One empty quad is allowed, since a part that appears or vanishes has changed too. Two
        // empty ones mean that the slot was never drawn, which must not pass as motion.
        EXPECT_FALSE(early.empty() && late.empty()) << "drawn at neither time";
        EXPECT_GT(QuadGap(early, late), 0.02f) << "still between " << c.from << " s and " << c.to << " s";
    }
}

// The pane is a separate attachment put in by code, so it could stay upright while the frame
// rocks. Comparing one edge of each at three moments of the move shows that they turn together.
TEST(LivingSkeletonArt, TheNewPaneRocksWithTheFrame) {
    for (float t : {0.08f, 0.22f, 0.36f}) {
        SCOPED_TRACE(t);
        SkeletonPoser frame(kFrame + "frame_SkeletonData");
        frame.Pose("frame/move", t, "party");
        // Set after posing, so the pane is in place for the quads read below.
        EXPECT_TRUE(frame.Skeleton().SetAttachment("glass", "glass"));
        const auto body = frame.SlotQuad("body"), glass = frame.SlotQuad("glass");
        // EdgeAngle reads the first two corners, so an empty quad has to stop the test here.
        ASSERT_FALSE(glass.empty()) << "the pane the scene puts in is drawn by the frame";
        // Without a real tilt the next check would prove nothing: two upright quads agree even if
        // the pane ignores the frame.
        EXPECT_GT(std::abs(EdgeAngle(body)), 0.5f) << "the frame is tilted";
        EXPECT_NEAR(EdgeAngle(glass), EdgeAngle(body), 0.05f) << "and its glass with it";
    }
}

// ---- growth and bloom --------------------------------------------------------------------------

// Watering scrubs the growth from 0 to its end; the plant must come up gradually.
TEST(LivingSkeletonArt, SproutsAreSmallEarlyAndNearlyFullLate) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        SkeletonPoser sprout(kPot + "pot_grow_" + kind + "_SkeletonData");
        // The moments are fractions of the animation's own length, so retiming it doesn't break
        // the test. With a length of 2 s they would be 0.4 s, 1.8 s and 2 s.
        const float length = sprout.Duration("pot/grow");
        sprout.Pose("pot/grow", length);
        const engine::Rect full = sprout.DrawnBounds();
        sprout.Pose("pot/grow", 0.9f * length);
        const engine::Rect late = sprout.DrawnBounds();
        EXPECT_FALSE(sprout.SlotQuad("leaf3").empty()) << "every leaf is out by 90 %";
        sprout.Pose("pot/grow", 0.2f * length);
        const engine::Rect early = sprout.DrawnBounds();
        // leaf3 is missing at 20 % and drawn at 90 %, so leaves have to appear one after another
        // instead of all growing from the start.
        EXPECT_TRUE(sprout.SlotQuad("leaf3").empty()) << "leaf by leaf";
        EXPECT_GT(Area(early), 0) << "a sprout shows from the first watering";
        EXPECT_LT(early.height, 0.5f * full.height);
        // Two limits hold the early sprout down: under half the full height, and under 35 % of the
        // area at 90 %. The late one must already reach 90 % of the height, so growth may not jump
        // at the end.
        EXPECT_LT(Area(early), 0.35f * Area(late));
        EXPECT_GT(late.height, 0.9f * full.height);
    }
}

// The sun scene shows each flower with nothing played and its time frozen until the beam
// lights it; "pot/bloom" is then scrubbed, and "pot/ending" follows the finished bloom.
TEST(LivingSkeletonArt, FlowersAreClosedBudsUntilTheBeamOpensThem) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        const std::string path = kExport + "pot_e_flower_" + kind + "_SkeletonData";
        std::vector<std::string> head = {"sepals", "budcase", "centre"};
        for (int i = 0; i < 8; ++i)
            head.push_back("petal" + std::to_string(i));
        // Eight petals are listed for every kind and the list is then cut to size: 3 + 8 = 11
        // names for white, 3 + 5 = 8 for the others, which keeps petal0 to petal4.
        head.resize(3 + (std::string(kind) == "white" ? 8 : 5));
        SkeletonPoser flower(path);
        // An empty animation name poses the skeleton with nothing played, which is how the sun
        // scene first shows the flower.
        flower.Pose("", 0);
        // Only the head's slots are measured; stem and leaves would widen the bounds and hide the
        // opening.
        const engine::Rect bud = flower.DrawnBounds(head);
        const std::vector<Vec2> budPetal = flower.SlotQuad("petal0");
        EXPECT_FALSE(flower.SlotQuad("budcase").empty()) << "the green bud case";
        EXPECT_TRUE(flower.SlotQuad("centre").empty()) << "no open heart yet";
        flower.Pose("pot/bloom", 1);
        const engine::Rect open = flower.DrawnBounds(head);
        // The width carries the opening, so it must grow clearly: a bud may be at most 80 % as
        // wide as the bloom. For the height any growth is enough.
        EXPECT_LT(bud.width, 0.8f * open.width);
        EXPECT_LT(bud.height, open.height);

        // Scrubbing starts at 0, so this pose has to match the unplayed one or the flower would
        // jump as the beam reaches it.
        flower.Pose("pot/bloom", 0);
        EXPECT_LT(QuadGap(flower.SlotQuad("petal0"), budPetal), 1e-3f)
            << "the first lit frame starts from the bud";
        for (const char* after : {"pot/ending", "living_contents/clean"}) {
            // Posed at 0 without the bloom before it, so each of these animations has to set the
            // open flower itself from its first frame.
            flower.Pose(after, 0);
            EXPECT_TRUE(flower.SlotQuad("budcase").empty()) << after;
            EXPECT_FALSE(flower.SlotQuad("centre").empty()) << after;
            EXPECT_GT(flower.DrawnBounds(head).width, 0.9f * open.width) << after << " keeps the bloom open";
        }
        flower.Pose("living_contents/dirty", 1, "old_1");
        // The old skin must replace the living flower: its own slot is drawn and the petals are
        // gone.
        EXPECT_FALSE(flower.SlotQuad("old").empty());
        EXPECT_TRUE(flower.SlotQuad("petal0").empty()) << "the dead plant only";
    }
}

}  // namespace
}  // namespace lumeko::testing

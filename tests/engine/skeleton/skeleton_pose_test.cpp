/*
 * Checks the path from keyframes to a pose. The first tests sample single timelines; the next
 * follow bones through their parents; the rig tests layer tracks, skins, slot colours and
 * attachments, and read the result back as the position of the hand or the content of a slot. The
 * tests seek or set something and then ask for the pose without calling Update, so the pose must
 * reflect the current state whenever it is read. Expected values are worked out from the set-up
 * numbers in the JSON or the rig.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_pose.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using engine::SkeletonData;
using engine::Vec2;

namespace {

::testing::AssertionResult Near(std::optional<Vec2> actual, Vec2 expected) {
    if (!actual)
        return ::testing::AssertionFailure() << "no such bone";
    if (std::fabs(actual->x - expected.x) > 1e-4f || std::fabs(actual->y - expected.y) > 1e-4f)
        return ::testing::AssertionFailure() << "at (" << actual->x << ", " << actual->y << "), expected ("
                                             << expected.x << ", " << expected.y << ")";
    return ::testing::AssertionSuccess();
}

// Demands a clean parse, since a dropped entry would otherwise surface later as a puzzling sample.
// The message calls front() on the list, which is fine because it is evaluated only when the check
// fails, that is, when the list has an entry.
std::shared_ptr<const SkeletonData> Parse(const std::string& json) {
    std::vector<std::string> problems;
    auto data = engine::ParseSkeletonData(json, &problems);
    EXPECT_NE(data, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return data;
}

// One bone whose rotate timeline goes 0 -> 10 over a second with the curve under test.
float RotationAt(const std::string& curve, float time) {
    // The curve is pasted in as raw JSON, so a named one must bring its own quotes, while null and
    // arrays come bare. It sits on the first key and shapes the way to the second.
    auto data = Parse(R"({"bones": [{"name": "b"}], "attachments": {"p": {"picture": "p"}},
      "animations": [{"name": "a", "duration": 1, "bones": {"b": {"rotate": [
        {"time": 0, "angle": 0, "curve": )" +
                      curve + R"(}, {"time": 1, "angle": 10}]}}}]})");
    // Starts at a value no tested curve produces, so a sample that was never written stands out.
    float angle = -1;
    EXPECT_TRUE(engine::SampleTimeline(data->animations.at(0).bones.at(0).rotate, time, 1, &angle));
    return angle;
}

TEST(SkeletonSampling, EachCurveAtAFewTimes) {
    struct Case {
        const char* curve;
        float at25, at50, at75;
    };
    // Each number is 10 times the eased fraction. easeIn is t squared: 0.25 gives 0.0625, so
    // 0.625. easeOut mirrors it: 1 - 0.75 squared = 0.4375, so 4.375. easeInOut uses 2 t squared
    // in its first half: 0.125, so 1.25. For the arrays, time is the Bezier's x and the result its
    // y.
    const Case cases[] = {
        {R"("linear")", 2.5f, 5, 7.5f},
        {"null", 2.5f, 5, 7.5f},
        {R"("stepped")", 0, 0, 0},
        {R"("easeIn")", 0.625f, 2.5f, 5.625f},
        {R"("easeOut")", 4.375f, 7.5f, 9.375f},
        {R"("easeInOut")", 1.25f, 5, 8.75f},
        {R"("outBack")", 8.1741f, 10.8770f, 10.6414f},  // past the end value, then back
        {"[0, 0, 1, 1]", 2.5f, 5, 7.5f},                // this Bezier is a straight line
        {"[0.42, 0, 0.58, 1]", 1.2916f, 5, 8.7084f},    // the CSS ease-in-out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        EXPECT_NEAR(RotationAt(c.curve, 0.25f), c.at25, 1e-3f);
        EXPECT_NEAR(RotationAt(c.curve, 0.5f), c.at50, 1e-3f);
        EXPECT_NEAR(RotationAt(c.curve, 0.75f), c.at75, 1e-3f);
        EXPECT_NEAR(RotationAt(c.curve, 1), 10, 1e-4f) << "every curve lands on the next key";
    }
}

TEST(SkeletonSampling, OutsideTheKeysHoldsTheEndKeysAndAttachmentsStep) {
    // The translate keys are given with the later one first, so the checks below hold only if the
    // parser sorts them by time.
    auto data = Parse(R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}],
      "attachments": {"p": {"picture": "p"}},
      "animations": [{"name": "a", "duration": 3,
        "bones": {"b": {"translate": [{"time": 1.5, "x": 4, "y": -2}, {"time": 0.5, "x": 2, "y": 6}]}},
        "slots": {"s": {"attachment": [{"time": 0.2, "name": "open"}, {"time": 0.8, "name": "shut"},
                                       {"time": 1.0, "name": null}]}}}]})");
    const auto& translate = data->animations[0].bones[0].translate;
    ASSERT_EQ(translate.size(), 2u);
    EXPECT_FLOAT_EQ(translate[0].time, 0.5f) << "keys are sorted";
    struct Case {
        float time, x, y;
    };
    // Before 0.5 the first key holds and after 1.5 the last one does. At 1, half way between them,
    // x is (2 + 4) / 2 = 3 and y is (6 - 2) / 2 = 2.
    for (const Case& c :
         {Case{0, 2, 6}, Case{0.5f, 2, 6}, Case{1, 3, 2}, Case{1.5f, 4, -2}, Case{3, 4, -2}}) {
        float xy[2];
        ASSERT_TRUE(engine::SampleTimeline(translate, c.time, 2, xy));
        EXPECT_FLOAT_EQ(xy[0], c.x) << "at " << c.time;
        EXPECT_FLOAT_EQ(xy[1], c.y) << "at " << c.time;
    }
    const auto& keys = data->animations[0].slots[0].attachment;
    // Attachment names are never blended. Before the first key at 0.2 its name already applies, a
    // name changes exactly at its key's time (0.79 is still open, 0.8 is shut), and a null name
    // reads back as an empty string.
    for (auto [time, name] :
         {std::pair{0.0f, "open"}, {0.79f, "open"}, {0.8f, "shut"}, {0.99f, "shut"}, {2.0f, ""}})
        EXPECT_EQ(*engine::SampleAttachment(keys, time), name) << "at " << time;
    // The null output pointer also shows that nothing is written when there are no keys.
    EXPECT_FALSE(engine::SampleTimeline({}, 1, 2, nullptr)) << "an empty timeline leaves the value alone";
}

// A parent turned 90 degrees and scaled 2, then turned further by an animation.
TEST(SkeletonPose, AChildFollowsItsParentsRotationAndScale) {
    lumeko::testing::TestEngine engine;
    auto& skeleton = engine->CreateObject("chain").AddComponent<engine::SkeletonAnimation>(Parse(R"({
      "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "x": 1, "rotation": 90, "scaleX": 2, "scaleY": 2},
                {"name": "lower", "parent": "upper", "x": 1}, {"name": "tip", "parent": "lower", "x": 1}],
      "attachments": {"p": {"picture": "p"}},
      "animations": [{"name": "turn", "duration": 1, "bones": {"upper": {"rotate": [{"time": 0, "angle": 90}]},
                                                                "lower": {"scale": [{"time": 0, "x": 0.5, "y": 1}]}}}]})"));
    // The upper bone is at (1, 0). Its quarter turn and scale of 2 carry lower's offset of (1, 0)
    // to (0, 2), giving (1, 2), and the tip goes the same way again to (1, 4).
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("lower"), {1, 2}));
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("tip"), {1, 4}));
    skeleton.SetAnimation(0, "turn", false);
    // The keyed 90 degrees come on top of the 90 of the set-up, so the chain points left: 1 - 2 =
    // -1. The tip's offset is also halved by lower's own scale, 2 x 0.5 = 1, giving -2.
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("lower"), {-1, 0}))
        << "the animation's turn adds to the set-up";
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("tip"), {-2, 0})) << "the lower bone's halved x scale";
    EXPECT_FALSE(skeleton.BoneLocalPosition("nowhere").has_value());

    // The world position adds the owner's transform to the local one: 10 - 2 = 8.
    skeleton.Owner().SetPosition({10, 0, 0});
    EXPECT_TRUE(Near(skeleton.BoneWorldPosition("tip"), {8, 0}));
}

class RigTest : public ::testing::Test {
protected:
    // The hand sits 1 along the arm, whose bone is at (0.5, 0.75) at rest.
    Vec2 HandAt(float armDegrees, float lift = 0) const {
        // Repeats the rig's geometry independently of the pose code: the arm bone's place plus a
        // unit vector at the given angle. At 0 degrees the hand is at (1.5, 0.75), at 90 at (0.5,
        // 1.75).
        const float r = armDegrees * engine::kDegToRad;
        return {0.5f + std::cos(r), 0.75f + lift + std::sin(r)};
    }
    const engine::SkeletonPose::Slot& Slot(const char* name) {
        // Looks the slot up in the current pose on each call, so a test sees the effect of what it
        // has just changed. at() checks the index instead of reading past the slots.
        return skeleton.CurrentPose().slots.at(static_cast<size_t>(skeleton.Data().FindSlot(name)));
    }

    // Must come before skeleton, whose initialiser creates its object in this engine.
    lumeko::testing::TestEngine engine;
    engine::SkeletonAnimation& skeleton =
        engine->CreateObject("rig").AddComponent<engine::SkeletonAnimation>(lumeko::testing::RigData());
};

TEST_F(RigTest, AHigherTrackReplacesOnlyWhatItKeys) {
    skeleton.SetAnimation(0, "lift", true).SetTrackTime(0.5f);  // body up 0.5, arm down
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(-90, 0.5f)));
    // Both tracks key the arm and the higher one wins outright: the result is 45 degrees, not a
    // mix with the -90 of track 0. The body is keyed by track 0 alone and keeps its lift.
    skeleton.SetAnimation(1, "wave", true).SetTrackTime(0.5f);  // keys only the arm: 45 degrees
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(45, 0.5f))) << "track 0 still lifts the body";
    // The layers are not baked in: with track 1 gone, the arm falls back to what track 0 says.
    skeleton.ClearTrack(1);
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(-90, 0.5f)));
    skeleton.ClearTracks();
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(0))) << "nothing keys it: the set-up pose";
}

TEST_F(RigTest, AOneShotHoldsItsLastPoseAndALoopWraps) {
    skeleton.SetAnimation(0, "wave", false);
    skeleton.Update(5);
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(90)));
    skeleton.SetAnimation(0, "wave", true);
    // 1.25 s wraps to 0.25 s of a turn that reaches 90 degrees in 1 s, hence 22.5. The one-shot
    // above stays at 90 after 5 s.
    skeleton.Update(1.25f);
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(22.5f)));
}

TEST_F(RigTest, ScrubbingAtTimeScaleZeroPosesThatMoment) {
    skeleton.SetTimeScale(0);
    skeleton.SetAnimation(0, "wave", false);
    // The times go back as well as forward, so a pose kept from an earlier seek, or one that can
    // only move on, would fail.
    for (float t : {0.5f, 0.25f, 1.0f}) {
        skeleton.SetTrackTime(0, t);
        EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(90 * t))) << "at " << t << ", no Update";
    }
    skeleton.Update(0.3f);
    EXPECT_TRUE(Near(skeleton.BoneLocalPosition("hand"), HandAt(90))) << "frozen";
}

TEST_F(RigTest, SkinsSwapAttachmentsAndBringTheirOwnPictures) {
    // The hat slot starts out empty and gets its picture only from the party skin, while the arm
    // has one from the start that the skin replaces under the same attachment name.
    EXPECT_EQ(Slot("hat").attachment, nullptr);
    EXPECT_EQ(Slot("arm").attachment->picture, "test/rig/arm");
    ASSERT_TRUE(skeleton.SetSkin("party"));
    ASSERT_NE(Slot("hat").attachment, nullptr);
    EXPECT_EQ(Slot("hat").attachment->picture, "test/rig/hat");
    EXPECT_EQ(Slot("arm").attachment->picture, "test/rig/party_arm") << "the skin redefines the name";
    EXPECT_FLOAT_EQ(Slot("arm").attachment->size.x, 2);
    skeleton.SetSkin("plain");
    EXPECT_EQ(Slot("arm").attachment->picture, "test/rig/arm");

    lumeko::testing::LogCapture log;
    // The skin is plain again at this point, so the name leads to nothing and the slot stays
    // empty. The pose is then read twice to show that the second read does not log again.
    skeleton.SetAttachment("hat", "hat");  // only the party skin has it
    EXPECT_EQ(Slot("hat").attachment, nullptr);
    EXPECT_EQ(Slot("hat").attachment, nullptr);
    int mentions = 0;
    for (const auto& line : log.Lines())
        mentions += line.find("\"hat\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, 1) << "an unknown attachment is logged once";
}

TEST_F(RigTest, SlotColourIsTheCodesColourTimesTheKeyAndAttachmentKeysWin) {
    skeleton.SetSlotColor("bud", {1, 0.5f, 1, 0.8f});
    skeleton.SetTimeScale(0);
    // The key's alpha of 0.5 multiplies the 0.8 set by code, giving 0.4. Green stays at 0.5, so
    // the key leaves that channel at full strength.
    skeleton.SetAnimation(0, "grow", false).SetTrackTime(0.25f);  // key alpha 0.5
    const engine::Color c = Slot("bud").color;
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
    EXPECT_EQ(Slot("bud").attachment->picture, "test/rig/bud");
    // The code's choice is remembered but hidden while a key names an attachment. It shows once
    // the tracks are cleared, when the slot becomes empty.
    skeleton.SetAttachment("bud", "");  // the key still decides while "grow" plays
    skeleton.SetTrackTime(0, 0.9f);
    EXPECT_EQ(Slot("bud").attachment->picture, "test/rig/bud_open");
    skeleton.ClearTracks();
    EXPECT_EQ(Slot("bud").attachment, nullptr) << "back to what the code set";
    EXPECT_EQ(Slot("bud").color, (engine::Color{1, 0.5f, 1, 0.8f}));
}

TEST(SkeletonPoseLegacy, LegacyDataHasSlotsButNoParts) {
    lumeko::testing::TestEngine engine;
    auto& skeleton = engine->CreateObject("old").AddComponent<engine::SkeletonAnimation>(
        lumeko::testing::TestSkeletonData());
    EXPECT_FALSE(skeleton.Data().HasParts());
    // Such data still has its slots animated: the second one's alpha is 128 of 255 at this moment
    // of the walk, although there are no bones and no attachment to draw.
    skeleton.SetAnimation(0, "walk", true).SetTrackTime(0.3f);
    const engine::SkeletonPose& pose = skeleton.CurrentPose();
    EXPECT_TRUE(pose.bones.empty());
    ASSERT_EQ(pose.slots.size(), 2u);
    EXPECT_EQ(pose.slots[0].attachment, nullptr);
    EXPECT_FLOAT_EQ(pose.slots[1].color.a, 128 / 255.0f);
}

}  // namespace

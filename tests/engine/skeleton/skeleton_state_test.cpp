/*
 * Drives one skeleton component through its state changes and reads back slots, skin, tracks and
 * logs. Each test gets a freshly built fixture, so nothing set in one reaches the next. Time moves
 * when a test calls Update, which makes track times exact to predict. Results show in the getters
 * and in the fixture's journal, where a started animation leaves a line such as start:idle.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/skeleton/skeleton_fixture.h"

using engine::Color;
using engine::SkeletonData;
using engine::TrackEntry;
using lumeko::testing::LogCapture;
using lumeko::testing::SkeletonTest;

namespace {

TEST_F(SkeletonTest, SlotsStartAtTheirDefaults) {
    ASSERT_EQ(skeleton.SlotCount(), 2);
    EXPECT_EQ(skeleton.Attachment("body"), "body");
    EXPECT_EQ(skeleton.Attachment("hat"), "") << "null means no attachment";
    const Color hat = skeleton.SlotColor("hat");
    EXPECT_FLOAT_EQ(hat.r, 1.0f);
    EXPECT_FLOAT_EQ(hat.g, 0.0f);
    // 128/255 is about 0.50196, so the tolerance of 1e-6 also tells it apart from a plain 0.5.
    EXPECT_NEAR(hat.a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(SkeletonTest, SetSkinAppliesTheSetupPoseAtOnce) {
    // The body's attachment and both colours are moved off their setup values first; otherwise the
    // reset done by SetSkin would pass unseen.
    ASSERT_TRUE(skeleton.SetAttachment("body", "body_wet"));
    ASSERT_TRUE(skeleton.SetSlotColor("body", {0.2f, 0.3f, 0.4f, 0.5f}));
    ASSERT_TRUE(skeleton.SetSlotColor("hat", {0, 0, 1, 1}));
    EXPECT_EQ(skeleton.Attachment("body"), "body_wet");
    EXPECT_EQ(skeleton.SlotColor("body"), (Color{0.2f, 0.3f, 0.4f, 0.5f}));

    ASSERT_TRUE(skeleton.SetSkin("party"));
    EXPECT_EQ(skeleton.Skin(), "party");
    EXPECT_EQ(skeleton.Attachment("body"), "body");
    EXPECT_EQ(skeleton.Attachment("hat"), "party_hat") << "the skin's own attachment";
    EXPECT_EQ(skeleton.SlotColor("body"), Color::White());
    EXPECT_FLOAT_EQ(skeleton.SlotColor("hat").b, 0.0f);

    ASSERT_TRUE(skeleton.SetSkin("plain"));
    EXPECT_EQ(skeleton.Attachment("hat"), "");
    // No skin change follows here: SetToSetupPose alone must empty the hat again, going by the
    // current skin, plain.
    skeleton.SetAttachment("hat", "cap");
    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.Attachment("hat"), "");
}

TEST_F(SkeletonTest, SetSkinKeepsTheAnimationPlaying) {
    TrackEntry& entry = skeleton.SetAnimation(0, "idle", true);
    skeleton.Update(0.4f);
    skeleton.SetSkin("party");
    // The same address means SetSkin made no new entry, and the unchanged 0.4 means it did not
    // restart the old one.
    EXPECT_EQ(skeleton.GetCurrent(0), &entry);
    EXPECT_FLOAT_EQ(entry.TrackTime(), 0.4f);
}

TEST_F(SkeletonTest, UnknownNamesLogOnceAndChangeNothing) {
    LogCapture logs;
    TrackEntry& playing = skeleton.SetAnimation(0, "idle", true);
    skeleton.Update(0.3f);

    TrackEntry& missing = skeleton.SetAnimation(0, "dance", true);
    EXPECT_FALSE(missing.Valid());
    missing.SetTrackTime(3);  // the empty entry takes any call
    missing.SetTimeScale(2);
    missing.SetLoop(false);
    EXPECT_EQ(missing.AnimationName(), "");
    // SetTrackTime(3) left no trace: an invalid entry accepts setters but keeps reading as empty.
    EXPECT_FLOAT_EQ(missing.TrackTime(), 0.0f);
    EXPECT_FALSE(skeleton.AddAnimation(0, "dance", true).Valid());
    // Track numbers stop at kMaxTracks - 1; these two calls probe the nearest number outside at
    // either end.
    EXPECT_FALSE(skeleton.SetAnimation(-1, "idle", true).Valid());
    EXPECT_FALSE(skeleton.SetAnimation(engine::SkeletonAnimation::kMaxTracks, "idle", true).Valid());
    EXPECT_FALSE(skeleton.SetSkin("gold"));
    EXPECT_FALSE(skeleton.SetAttachment("tail", "fluffy"));
    EXPECT_FALSE(skeleton.SetSlotColor("tail", {0, 0, 0, 1}));
    EXPECT_EQ(skeleton.Attachment("tail"), "");
    EXPECT_EQ(skeleton.SlotColor("tail"), Color::White());

    EXPECT_EQ(skeleton.GetCurrent(0), &playing);
    EXPECT_FLOAT_EQ(playing.TrackTime(), 0.3f);
    EXPECT_EQ(skeleton.Skin(), "");
    EXPECT_TRUE(logs.Contains("dance"));
    EXPECT_TRUE(logs.Contains("gold"));
    EXPECT_TRUE(logs.Contains("tail"));

    // Counted after dance has already been reported, so the two further requests must add nothing.
    const size_t lines = logs.Lines().size();
    skeleton.SetAnimation(0, "dance", true);
    skeleton.SetAnimation(0, "dance", true);
    EXPECT_EQ(logs.Lines().size(), lines) << "a name asked for every frame logs only once";
    EXPECT_EQ(journal, (std::vector<std::string>{"start:idle"}));
}

TEST_F(SkeletonTest, DataSwapReinitialises) {
    // Fills each kind of state the swap must drop: a playing and a queued entry, a second track, a
    // skin and a slot colour.
    skeleton.SetAnimation(0, "walk", true);
    skeleton.AddAnimation(0, "idle", true);
    skeleton.SetAnimation(1, "jump", false);
    skeleton.SetSkin("party");
    skeleton.SetSlotColor("body", {0, 0, 0, 1});
    skeleton.Update(0.4f);
    journal.clear();

    auto other = engine::ParseSkeletonData(R"({"name": "other",
        "slots": [{"name": "arm", "attachment": "arm", "color": [0.5, 0.5, 0.5, 1]}],
        "animations": [{"name": "wave", "duration": 2}]})");
    ASSERT_NE(other, nullptr);
    skeleton.SetData(other);

    EXPECT_EQ(skeleton.Data().name, "other");
    EXPECT_EQ(skeleton.GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton.GetCurrent(1), nullptr);
    EXPECT_EQ(skeleton.QueuedCount(0), 0);
    EXPECT_EQ(skeleton.Skin(), "");
    ASSERT_EQ(skeleton.SlotCount(), 1);
    EXPECT_EQ(skeleton.Attachment("arm"), "arm");
    EXPECT_FLOAT_EQ(skeleton.SlotColor("arm").r, 0.5f);
    EXPECT_EQ(skeleton.Attachment("body"), "");

    // Five seconds is ample for a surviving looping walk or the queued idle to show up in the
    // journal.
    skeleton.Update(5.0f);
    EXPECT_TRUE(journal.empty()) << "old entries neither report nor play after the swap";
    {
        LogCapture logs;
        EXPECT_FALSE(skeleton.SetAnimation(0, "walk", true).Valid());
    }
    EXPECT_TRUE(skeleton.SetAnimation(0, "wave", false).Valid());

    // Null is a valid argument: the component falls back to data named default, which has an idle
    // of one second, so Data() stays readable.
    skeleton.SetData(nullptr);
    EXPECT_EQ(skeleton.Data().name, "default");
    EXPECT_TRUE(skeleton.SetAnimation(0, "idle", true).Valid());
    EXPECT_FLOAT_EQ(skeleton.CurrentDuration(), 1.0f);
}

TEST_F(SkeletonTest, EntryReferenceOutlivesItsReplacementUntilTheNextUpdate) {
    TrackEntry& first = skeleton.SetAnimation(0, "jump", false);
    skeleton.SetAnimation(0, "walk", false);
    first.SetTimeScale(3);  // ended, still valid memory; changes nothing that plays
    EXPECT_EQ(first.AnimationName(), "jump");
    // Had the time scale of 3 reached walk, this step would read 0.3 instead of 0.1. The Update
    // also ends the guaranteed life of first, which must not be touched afterwards.
    skeleton.Update(0.1f);
    EXPECT_FLOAT_EQ(skeleton.TrackTime(), 0.1f);
}

TEST_F(SkeletonTest, CloneCarriesDataSkinSlotsAndThePlayingAnimation) {
    skeleton.SetSkin("party");
    skeleton.SetSlotColor("body", {0.1f, 0.2f, 0.3f, 1});
    skeleton.SetAnimation(0, "walk", true);
    skeleton.Update(0.6f);
    engine::Object& copy = object.Clone();
    auto* cloned = copy.GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Skin(), "party");
    EXPECT_EQ(cloned->SlotColor("body"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(cloned->CurrentAnimationName(), "walk");
    EXPECT_FLOAT_EQ(cloned->TrackTime(), 0.6f);
    std::vector<std::string> heard;
    cloned->OnEvent().AddListener([&](TrackEntry&, const SkeletonData::EventKey& key) { heard.push_back(key.name); });
    // The copy runs from 0.6 to 1.1 and meets d, then a. Had it started from zero, the same step
    // would have covered 0 to 0.5 instead.
    cloned->Update(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"d", "a"})) << "c at 0.5 lay before the copy's time";
}

}  // namespace

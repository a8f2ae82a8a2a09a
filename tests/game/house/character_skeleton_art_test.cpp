// The characters' and the sticker box's skeleton data: every name the house's code plays is in
// the data, the clips fit the waits the code puts around them, and the clips a child reads as
// feedback visibly move where they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "game/house/contents_character.h"
#include "game/house/contents_tami.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

constexpr const char* kCommon = "03_contents/source/common/";

std::shared_ptr<const engine::SkeletonData> Load(const std::string& path) {
    engine::ClearSkeletonDataCache();
    engine::Resources resources(std::string(LUMEKO_SOURCE_DIR) + "/data");
    return engine::LoadSkeletonData(resources, path);
}

std::string Family(const std::string& who) {
    return std::string(kCommon) + "contents_character_" + who + "_SkeletonData";
}

// A clip the code starts and the longest it may run before the code moves on (0: no limit).
struct Clip {
    const char* name;
    float atMost = 0;
};

struct Names {
    std::string path;
    std::vector<Clip> clips;
};

std::vector<Names> CodeNames() {
    // The family's idle clips restart every second, and a tap reaction gives way to the idle
    // loop after kReactionSeconds.
    const float idle = 1;
    const float reaction = ContentsCharacter::kReactionSeconds;
    std::vector<Names> all;
    for (const char* who : {"ruvo", "elmivasti", "pim", "tavik", "nusi", "reeta"})
        all.push_back({Family(who),
                       {{"clean_01", idle},
                        {"clean_02", idle},
                        {"dirty_01", idle},
                        {"dirty_02", idle},
                        {"happy_01", reaction},
                        {"happy_02", reaction},
                        {"worry_01", reaction},
                        {"worry_02", reaction},
                        {"joy"},
                        {"clap"},
                        {"ending"}}});
    all.push_back({std::string(kCommon) + "contents_tami_SkeletonData", {{"walk"}, {"clap"}, {"ending"}}});
    all.push_back({"04_contents_select/source/tami/contents_tami",
                   {{"idle_01", idle},
                    {"idle_02", idle},
                    {"idle_03", ContentsTami::kSadSeconds},
                    {"joy"},
                    {"passion"},
                    {"ending", ContentsCharacter::kEndingSeconds},
                    {"happy_01", reaction},
                    {"happy_02", reaction}}});
    all.push_back(
        {"05_reward/spine/reward_tami", {{"walk"}, {"idle_01"}, {"idle_02"}, {"idle_03"}, {"ending"}}});
    all.push_back({"00_intro/source/intro_tami", {{"clean"}}});
    // "open" must have ended when "idle_02" replaces it 2.4 s later.
    all.push_back({std::string(kCommon) + "contents_reward_box_SkeletonData",
                   {{"idle_01"}, {"open", 2.4f}, {"idle_02"}}});
    return all;
}

TEST(CharacterSkeletonNamesTest, EveryClipTheCodePlaysIsThereAndFitsItsWait) {
    for (const Names& file : CodeNames()) {
        SCOPED_TRACE(file.path);
        const auto data = Load(file.path);
        ASSERT_NE(data, engine::SkeletonData::Default()) << "the file loads";
        EXPECT_GE(data->FindSlot("body"), 0) << "the slot the old data had";
        for (const Clip& clip : file.clips) {
            const auto* animation = data->FindAnimation(clip.name);
            ASSERT_NE(animation, nullptr) << clip.name;
            EXPECT_GT(animation->duration, 0) << clip.name;
            if (clip.atMost > 0)
                EXPECT_LE(animation->duration, clip.atMost + 1e-4f) << clip.name;
        }
    }
}

TEST(CharacterSkeletonNamesTest, WaitsTheCodeTakesFromTheDataKeepTheirLength) {
    // The hub waits the family's "joy" before it frees the buttons, and the intro runs until
    // one second before the end of "clean": the scenes' timings were made for these lengths.
    for (const char* who : {"ruvo", "elmivasti", "pim", "tavik", "nusi", "reeta"})
        EXPECT_FLOAT_EQ(Load(Family(who))->FindAnimation("joy")->duration, 1.5f) << who;
    EXPECT_FLOAT_EQ(Load("00_intro/source/intro_tami")->FindAnimation("clean")->duration, 9.0f);
}

// --- Poses -----------------------------------------------------------------------------------

struct Bounds {
    float left = 0, bottom = 0, right = 0, top = 0;
    engine::Vec2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

/// One skeleton file posed, frozen, at chosen moments of its clips.
class Poser {
public:
    explicit Poser(const std::string& path)
        : data_(Load(path)),
          skeleton_(engine_->CreateObject("poser").AddComponent<engine::SkeletonAnimation>(data_)) {}

    const engine::SkeletonData& Data() const { return *data_; }
    /// The root bone's scale: how much bigger than the family this figure is drawn.
    float Scale() const { return data_->bones.at(0).scaleY; }

    /// Poses `clip` at `time` seconds; an empty clip is the set-up pose.
    void At(const std::string& clip, float time) {
        skeleton_.ClearTracks();
        if (!clip.empty()) {
            engine::TrackEntry& entry = skeleton_.SetAnimation(0, clip, false);
            ASSERT_TRUE(entry.Valid()) << clip;
            entry.SetTimeScale(0);
            entry.SetTrackTime(time);
        }
    }
    /// Where the slot's picture is in the object's space (all zero when it draws nothing).
    Bounds Where(const std::string& slot) const {
        const engine::SkeletonPose& pose = skeleton_.CurrentPose();
        const int index = data_->FindSlot(slot);
        EXPECT_GE(index, 0) << slot;
        if (index < 0 || pose.slots[static_cast<size_t>(index)].attachment == nullptr)
            return {};
        engine::Vec2 c[4];
        pose.Corners(index, c);
        Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
        for (const engine::Vec2& p : c) {
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
        }
        return b;
    }
    /// A bone's origin in the object's space.
    engine::Vec2 Bone(const std::string& bone) const {
        return skeleton_.BoneLocalPosition(bone).value_or(engine::Vec2{});
    }
    /// The attachment the slot draws now; "" for none.
    std::string Drawn(const std::string& slot) const {
        const int index = data_->FindSlot(slot);
        const auto* drawn =
            index < 0 ? nullptr : skeleton_.CurrentPose().slots[static_cast<size_t>(index)].attachment;
        for (const auto& [name, attachment] : data_->attachments)
            if (&attachment == drawn)
                return name;
        return "";
    }
    /// `measure` at 41 moments across `clip`, from its start to its end.
    std::vector<float> Across(const std::string& clip, const std::function<float()>& measure) {
        const float duration = data_->FindAnimation(clip)->duration;
        std::vector<float> values;
        for (int i = 0; i <= 40; ++i) {
            At(clip, duration * static_cast<float>(i) / 40);
            values.push_back(measure());
        }
        return values;
    }

private:
    TestEngine engine_;
    std::shared_ptr<const engine::SkeletonData> data_;
    engine::SkeletonAnimation& skeleton_;
};

float Max(const std::vector<float>& v) {
    return *std::max_element(v.begin(), v.end());
}
float Min(const std::vector<float>& v) {
    return *std::min_element(v.begin(), v.end());
}

// What a child should see a clip do. Lengths are in the family's units (the root bone's scale
// multiplies them for a bigger figure).
enum class Motion {
    Clap,           // the hands come apart and meet in front of the tummy
    Cheer,          // both hands go up above the eyes and the feet leave the ground
    WringOnGround,  // the hands stay together at the tummy and the feet stay down
    Step,           // each foot lifts in turn
    Wave,           // one hand goes up above the head while the other stays down
};

struct MotionCase {
    std::string path;
    const char* clip;
    Motion motion;
};

std::vector<MotionCase> MotionCases() {
    const std::string lead = std::string(kCommon) + "contents_tami_SkeletonData";
    const std::string house = "04_contents_select/source/tami/contents_tami";
    const std::string book = "05_reward/spine/reward_tami";
    std::vector<MotionCase> all = {{lead, "clap", Motion::Clap},     {lead, "ending", Motion::Cheer},
                                   {lead, "walk", Motion::Step},     {house, "joy", Motion::Cheer},
                                   {house, "ending", Motion::Cheer}, {house, "happy_01", Motion::Cheer},
                                   {house, "idle_02", Motion::Wave}, {book, "walk", Motion::Step},
                                   {book, "ending", Motion::Cheer},  {book, "idle_02", Motion::Wave}};
    for (const char* who : {"ruvo", "elmivasti", "pim", "tavik", "nusi", "reeta"})
        for (MotionCase c : {MotionCase{Family(who), "clap", Motion::Clap},
                             {Family(who), "ending", Motion::Cheer},
                             {Family(who), "joy", Motion::Cheer},
                             {Family(who), "happy_01", Motion::Cheer},
                             {Family(who), "worry_01", Motion::WringOnGround},
                             {Family(who), "worry_02", Motion::WringOnGround},
                             {Family(who), "dirty_01", Motion::WringOnGround},
                             {Family(who), "clean_02", Motion::Wave}})
            all.push_back(c);
    return all;
}

TEST(CharacterSkeletonPoseTest, FeedbackClipsMoveTheBodyPartsTheyAreAbout) {
    for (const MotionCase& c : MotionCases()) {
        SCOPED_TRACE(c.path + " " + c.clip);
        Poser poser(c.path);
        const float s = poser.Scale();
        auto hand = [&](const char* slot) { return poser.Where(slot).Centre(); };
        // How far a hand is above its shoulder.
        auto raised = [&](char side) {
            const std::string s = std::string(1, side);
            return hand(("hand_" + s).c_str()).y - poser.Bone("arm_" + s).y;
        };
        auto apart = [&] { return std::abs(hand("hand_l").x - hand("hand_r").x); };
        auto lowerFoot = [&] { return std::min(poser.Where("shoe_l").bottom, poser.Where("shoe_r").bottom); };
        switch (c.motion) {
            case Motion::Clap: {
                const auto gap = poser.Across(c.clip, apart);
                EXPECT_GT(Max(gap), 0.6f * s) << "the hands open";
                EXPECT_LT(Min(gap), 0.25f * s) << "the hands meet";
                EXPECT_LT(Max(poser.Across(c.clip, [&] { return raised('l'); })), 0)
                    << "in front of the tummy";
                break;
            }
            case Motion::Cheer:
                EXPECT_GT(Max(poser.Across(c.clip, [&] { return std::min(raised('l'), raised('r')); })),
                          0.35f * s)
                    << "both hands up";
                EXPECT_GT(Max(poser.Across(c.clip, lowerFoot)), 0.15f * s) << "a jump";
                break;
            case Motion::WringOnGround:
                EXPECT_LT(Max(poser.Across(c.clip, apart)), 0.3f * s) << "the hands held together";
                EXPECT_LT(Max(poser.Across(c.clip, lowerFoot)), 0.02f * s) << "no hopping";
                break;
            case Motion::Step: {
                auto lead = [&] { return poser.Where("shoe_l").bottom - poser.Where("shoe_r").bottom; };
                const auto lift = poser.Across(c.clip, lead);
                EXPECT_GT(Max(lift), 0.08f * s) << "the left foot lifts";
                EXPECT_LT(Min(lift), -0.08f * s) << "the right foot lifts";
                break;
            }
            case Motion::Wave: {
                const auto high = poser.Across(c.clip, [&] { return std::max(raised('l'), raised('r')); });
                const auto low = poser.Across(c.clip, [&] { return std::min(raised('l'), raised('r')); });
                EXPECT_GT(Max(high), 0.35f * s) << "a hand up by the head";
                EXPECT_LT(Max(low), 0) << "the other hand down";
                break;
            }
        }
    }
}

// The face says the mood: happy clips smile without worried brows, worried ones frown with them.
TEST(CharacterSkeletonPoseTest, HappyClipsSmileAndWorriedClipsFrown) {
    const std::vector<std::string> smiles = {"mouth_smile", "mouth_grin"},
                                   frowns = {"mouth_frown", "mouth_wavy"};
    auto has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    struct Mood {
        std::string path;
        std::vector<const char*> happy, worried;
    };
    std::vector<Mood> moods = {
        {"04_contents_select/source/tami/contents_tami",
         {"idle_01", "joy", "ending", "happy_01", "happy_02"},
         {"idle_03"}},
        {"05_reward/spine/reward_tami", {"idle_01", "idle_02", "ending"}, {"idle_03"}}};
    for (const char* who : {"ruvo", "elmivasti", "pim", "tavik", "nusi", "reeta"})
        moods.push_back({Family(who),
                         {"clean_01", "clean_02", "happy_01", "happy_02", "joy", "clap", "ending"},
                         {"dirty_01", "dirty_02", "worry_01", "worry_02"}});
    for (const Mood& mood : moods) {
        Poser poser(mood.path);
        for (bool happy : {true, false}) {
            for (const char* clip : happy ? mood.happy : mood.worried) {
                SCOPED_TRACE(mood.path + " " + clip);
                poser.At(clip, 0.4f * poser.Data().FindAnimation(clip)->duration);
                EXPECT_TRUE(has(happy ? smiles : frowns, poser.Drawn("mouth"))) << poser.Drawn("mouth");
                EXPECT_EQ(poser.Drawn("brows"), happy ? "" : "brows_worry");
            }
        }
    }
}

TEST(CharacterSkeletonPoseTest, TheBoxOpensItsLidOnlyInOpen) {
    Poser box(std::string(kCommon) + "contents_reward_box_SkeletonData");
    box.At("", 0);
    const Bounds closed = box.Where("lid");
    auto lidTop = [&] { return box.Where("lid").top; };
    EXPECT_LT(Max(box.Across("idle_01", lidTop)), closed.top + 0.4f) << "waiting, the lid stays on";
    box.At("open", 0);
    EXPECT_EQ(box.Drawn("sparkle"), "");
    const auto opening = box.Across("open", lidTop);
    EXPECT_NEAR(opening.front(), closed.top, 0.05f);
    EXPECT_GT(opening.back(), closed.top + 0.5f) << "the lid ends up open";
    box.At("open", box.Data().FindAnimation("open")->duration);
    EXPECT_LT(box.Where("lid").Centre().x, closed.Centre().x - 0.2f) << "it swings to the side";
    EXPECT_EQ(box.Drawn("sparkle"), "sparkle");
    EXPECT_GT(Min(box.Across("idle_02", lidTop)), closed.top + 0.5f) << "open, the lid stays off";
}

TEST(CharacterSkeletonPoseTest, TheIntroSweepsWithTheBroomThenCheers) {
    Poser intro("00_intro/source/intro_tami");
    const float s = intro.Scale();
    auto bristles = [&] { return intro.Where("broom").Centre().x; };
    std::vector<float> sweep;
    for (int i = 0; i <= 20; ++i) {
        intro.At("clean", 2.0f * static_cast<float>(i) / 20);
        sweep.push_back(bristles());
    }
    EXPECT_GT(Max(sweep) - Min(sweep), 0.3f * s) << "the broom goes back and forth";
    intro.At("clean", intro.Data().FindAnimation("clean")->duration - 1.2f);
    EXPECT_GT(intro.Where("hand_l").Centre().y, intro.Bone("arm_l").y + 0.35f * s)
        << "the cheer shows before the hub loads";
    EXPECT_GT(intro.Where("hand_r").Centre().y, intro.Bone("arm_r").y + 0.35f * s);
}

}  // namespace
}  // namespace lumeko::testing

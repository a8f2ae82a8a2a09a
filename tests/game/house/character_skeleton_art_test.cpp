// The characters' and the sticker box's skeleton data: every name the house's code plays is in
// the data, the clips fit the waits the code puts around them, and the clips a child reads as
// feedback visibly move where they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "game/house/contents_character.h"
#include "game/house/contents_tami.h"
#include "tests/support/skeleton_poses.h"

namespace lumeko::testing {
namespace {

constexpr const char* kCommon = "03_contents/source/common/";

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
        SkeletonPoser skeleton(file.path);
        SkeletonNames uses{.slots = {"body"}};  // the slot the old data had
        for (const Clip& clip : file.clips)
            uses.animations.push_back(clip.name);
        ExpectSkeletonHasNames(skeleton.Data(), uses);
        for (const Clip& clip : file.clips)
            if (clip.atMost > 0 && skeleton.Data().FindAnimation(clip.name) != nullptr)
                EXPECT_LE(skeleton.Duration(clip.name), clip.atMost + 1e-4f) << clip.name;
    }
}

TEST(CharacterSkeletonNamesTest, WaitsTheCodeTakesFromTheDataKeepTheirLength) {
    // The hub waits the family's "joy" before it frees the buttons, and the intro runs until
    // one second before the end of "clean": the scenes' timings were made for these lengths.
    for (const char* who : {"ruvo", "elmivasti", "pim", "tavik", "nusi", "reeta"})
        EXPECT_FLOAT_EQ(SkeletonPoser(Family(who)).Duration("joy"), 1.5f) << who;
    EXPECT_FLOAT_EQ(SkeletonPoser("00_intro/source/intro_tami").Duration("clean"), 9.0f);
}

// --- Poses -----------------------------------------------------------------------------------

/// The root bone's scale: how much bigger than the family a figure is drawn.
float Scale(const SkeletonPoser& figure) {
    return figure.Data().bones.at(0).scaleY;
}

/// `measure` at 41 moments across `clip`, from its start to its end.
std::vector<float> Across(SkeletonPoser& figure, const std::string& clip,
                          const std::function<float()>& measure) {
    const float duration = figure.Duration(clip);
    std::vector<float> values;
    for (int i = 0; i <= 40; ++i) {
        figure.Pose(clip, duration * static_cast<float>(i) / 40);
        values.push_back(measure());
    }
    return values;
}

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
        SkeletonPoser poser(c.path);
        const float s = Scale(poser);
        auto hand = [&](const char* slot) { return poser.DrawnBounds({slot}).Center(); };
        // How far a hand is above its shoulder.
        auto raised = [&](char side) {
            const std::string s = std::string(1, side);
            return hand(("hand_" + s).c_str()).y - poser.BonePosition("arm_" + s).y;
        };
        auto apart = [&] { return std::abs(hand("hand_l").x - hand("hand_r").x); };
        auto lowerFoot = [&] {
            return std::min(poser.DrawnBounds({"shoe_l"}).y, poser.DrawnBounds({"shoe_r"}).y);
        };
        switch (c.motion) {
            case Motion::Clap: {
                const auto gap = Across(poser, c.clip, apart);
                EXPECT_GT(Max(gap), 0.6f * s) << "the hands open";
                EXPECT_LT(Min(gap), 0.25f * s) << "the hands meet";
                EXPECT_LT(Max(Across(poser, c.clip, [&] { return raised('l'); })), 0)
                    << "in front of the tummy";
                break;
            }
            case Motion::Cheer:
                EXPECT_GT(Max(Across(poser, c.clip, [&] { return std::min(raised('l'), raised('r')); })),
                          0.35f * s)
                    << "both hands up";
                EXPECT_GT(Max(Across(poser, c.clip, lowerFoot)), 0.15f * s) << "a jump";
                break;
            case Motion::WringOnGround:
                EXPECT_LT(Max(Across(poser, c.clip, apart)), 0.3f * s) << "the hands held together";
                EXPECT_LT(Max(Across(poser, c.clip, lowerFoot)), 0.02f * s) << "no hopping";
                break;
            case Motion::Step: {
                auto lead = [&] { return poser.DrawnBounds({"shoe_l"}).y - poser.DrawnBounds({"shoe_r"}).y; };
                const auto lift = Across(poser, c.clip, lead);
                EXPECT_GT(Max(lift), 0.08f * s) << "the left foot lifts";
                EXPECT_LT(Min(lift), -0.08f * s) << "the right foot lifts";
                break;
            }
            case Motion::Wave: {
                const auto high = Across(poser, c.clip, [&] { return std::max(raised('l'), raised('r')); });
                const auto low = Across(poser, c.clip, [&] { return std::min(raised('l'), raised('r')); });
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
        SkeletonPoser poser(mood.path);
        for (bool happy : {true, false}) {
            for (const char* clip : happy ? mood.happy : mood.worried) {
                SCOPED_TRACE(mood.path + " " + clip);
                poser.Pose(clip, 0.4f * poser.Duration(clip));
                EXPECT_TRUE(has(happy ? smiles : frowns, poser.DrawnAttachment("mouth")))
                    << poser.DrawnAttachment("mouth");
                EXPECT_EQ(poser.DrawnAttachment("brows"), happy ? "" : "brows_worry");
            }
        }
    }
}

TEST(CharacterSkeletonPoseTest, TheBoxOpensItsLidOnlyInOpen) {
    SkeletonPoser box(std::string(kCommon) + "contents_reward_box_SkeletonData");
    box.Pose("", 0);
    const engine::Rect closed = box.DrawnBounds({"lid"});
    auto lidTop = [&] { return box.DrawnBounds({"lid"}).YMax(); };
    EXPECT_LT(Max(Across(box, "idle_01", lidTop)), closed.YMax() + 0.4f) << "waiting, the lid stays on";
    box.Pose("open", 0);
    EXPECT_EQ(box.DrawnAttachment("sparkle"), "");
    const auto opening = Across(box, "open", lidTop);
    EXPECT_NEAR(opening.front(), closed.YMax(), 0.05f);
    EXPECT_GT(opening.back(), closed.YMax() + 0.5f) << "the lid ends up open";
    box.Pose("open", box.Duration("open"));
    EXPECT_LT(box.DrawnBounds({"lid"}).Center().x, closed.Center().x - 0.2f) << "it swings to the side";
    EXPECT_EQ(box.DrawnAttachment("sparkle"), "sparkle");
    EXPECT_GT(Min(Across(box, "idle_02", lidTop)), closed.YMax() + 0.5f) << "open, the lid stays off";
}

TEST(CharacterSkeletonPoseTest, TheIntroSweepsWithTheBroomThenCheers) {
    SkeletonPoser intro("00_intro/source/intro_tami");
    const float s = Scale(intro);
    auto bristles = [&] { return intro.DrawnBounds({"broom"}).Center().x; };
    std::vector<float> sweep;
    for (int i = 0; i <= 20; ++i) {
        intro.Pose("clean", 2.0f * static_cast<float>(i) / 20);
        sweep.push_back(bristles());
    }
    EXPECT_GT(Max(sweep) - Min(sweep), 0.3f * s) << "the broom goes back and forth";
    intro.Pose("clean", intro.Duration("clean") - 1.2f);
    EXPECT_GT(intro.DrawnBounds({"hand_l"}).Center().y, intro.BonePosition("arm_l").y + 0.35f * s)
        << "the cheer shows before the hub loads";
    EXPECT_GT(intro.DrawnBounds({"hand_r"}).Center().y, intro.BonePosition("arm_r").y + 0.35f * s);
}

}  // namespace
}  // namespace lumeko::testing

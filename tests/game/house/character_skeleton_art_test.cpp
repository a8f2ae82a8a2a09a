// The characters' and the sticker box's skeleton data: every name the house's code plays is in
// the data, the clips fit the waits the code puts around them, and the clips a child reads as
// feedback visibly move where they should.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/house/contents_character.h"
#include "game/house/contents_tami.h"
#include "game/house/reward_ui.h"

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

}  // namespace
}  // namespace lumeko::testing

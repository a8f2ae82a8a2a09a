// The house hub's and the room hubs' scenery skeletons: the names the hub code asks for are in the
// data, the files parse cleanly, and the dirty and clean poses show what their names say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

struct HubSkeleton {
    const char* path;                  // data path without .json
    std::vector<std::string> slots;    // slot names the code or the legacy layout relies on
    std::vector<std::string> skins;    // skins the hubs set
    std::vector<std::string> animations;
};

// What contents_select, room_hub_rooms and the home scene play on these skeletons.
const std::vector<HubSkeleton>& Table() {
    static const std::vector<HubSkeleton> table = {
        {"04_contents_select/source/contents/contents_place_living", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_kitchen", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_bathroom", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_bedroom", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_playroom", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_garden", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_reset_cloud", {"cloud"}, {}, {"cloud"}},
        {"game02_kitchen/source/00_contents/kitchen_contents_sink_SkeletonData", {"body"}, {}, {"clean", "dirty"}},
        {"game02_kitchen/source/00_contents/kitchen_contents_fridge_SkeletonData", {"body"}, {}, {"clean", "dirty"}},
        {"game03_bathroom/source/00_contents/bathroom_contents_toilet_SkeletonData", {"body"}, {}, {"clean", "dirty"}},
        {"game03_bathroom/source/00_contents/bathroom_contents_bathtub_SkeletonData", {"body"}, {}, {"clean", "dirty"}},
        {"game05_playroom/source/00_contents/kids_contents_tent_SkeletonData",
         {"body"},
         {"default", "flower", "heart", "circle"},
         {"kids_contents/clean", "kids_contents/dirty"}},
        {"game06_garden/source/00_contents/garden_contents_tree_SkeletonData",
         {"body"},
         {"default", "bear", "heart", "star"},
         {"clean", "dirty"}},
        {"game06_garden/source/00_contents/garden_contents_doghouse_SkeletonData",
         {"body"},
         {},
         {"01_garden_contents/clean", "01_garden_contents/dirty"}},
        {"game06_garden/source/00_contents/garden_contents_pool_SkeletonData", {"body"}, {}, {"clean", "dirty"}},
        {"CommonScene/home_back_SkeletonData", {"bubbles"}, {}, {"animation"}},
    };
    return table;
}

std::shared_ptr<const engine::SkeletonData> Parse(const HubSkeleton& entry, std::vector<std::string>& problems) {
    engine::Resources resources(std::string(LUMEKO_SOURCE_DIR) + "/data");
    const std::optional<std::string> text = resources.Text(std::string(entry.path) + ".json");
    if (!text)
        return nullptr;
    return engine::ParseSkeletonData(*text, &problems);
}

TEST(HubSkeletonArtTest, EveryNameTheHubsUseIsInTheDataAndTheFilesParseCleanly) {
    for (const HubSkeleton& entry : Table()) {
        SCOPED_TRACE(entry.path);
        std::vector<std::string> problems;
        auto data = Parse(entry, problems);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        for (const std::string& slot : entry.slots)
            EXPECT_GE(data->FindSlot(slot), 0) << "slot " << slot;
        for (const std::string& skin : entry.skins)
            EXPECT_NE(data->FindSkin(skin), nullptr) << "skin " << skin;
        for (const std::string& animation : entry.animations) {
            const engine::SkeletonData::Animation* found = data->FindAnimation(animation);
            ASSERT_NE(found, nullptr) << "animation " << animation;
            EXPECT_GT(found->duration, 0) << animation << " is looped or held; it needs a length to move";
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/room_hubs.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "tests/game/rooms/bedroom/bed_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

/// The bedroom hub and the bed's three scenes, all real.
class BedPlaythrough : public ::testing::Test {
protected:
    BedPlaythrough() : device_(engine_, "bed"), child(engine_, 60) {
        RegisterRoomHubScenes(*engine_);
        RegisterBedTrashScene(*engine_);
        RegisterBedDirtScene(*engine_);
        RegisterBedCoverScene(*engine_);
    }

    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

// From the bedroom hub's bed button: the trash sorted, the duvet beaten clean and the cover laid
// and stretched, by touch alone; the hub celebrates the bed and saves it.
TEST_F(BedPlaythrough, FromTheBedroomHubsBedButtonThroughAllThreeScenesToTheHubsCelebration) {
    engine_.LoadNow(BedTrashScene::kHubScene);
    BedRoomContents* hub = engine_->FindFirst<BedRoomContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->IsDone(1));
    ASSERT_NO_FATAL_FAILURE(bed_play::TapBedButton(child));

    ASSERT_TRUE(InScene(BedTrashScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return BedTrashScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(bed_play::SortAll(child));

    ASSERT_TRUE(InScene(BedDirtScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return BedDirtScene::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForInput(BedDirtScene::Instance()->duster->Owner()));
    ASSERT_NO_FATAL_FAILURE(bed_play::BeatAll(child));

    ASSERT_TRUE(InScene(BedCoverScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return BedCoverScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(bed_play::LayCover(child));
    ASSERT_TRUE(child.WaitUntil([] { return BedCoverScene::Instance()->nStep == 2; }));
    ASSERT_NO_FATAL_FAILURE(bed_play::PullAllCorners(child));

    ASSERT_TRUE(InScene(BedCoverScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, BedCoverScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    hub = engine_->FindFirst<BedRoomContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->objParticleClears.empty());
    ASSERT_TRUE(child.WaitUntil([hub] {
        return hub->objParticleClears[1] && hub->objParticleClears[1]->ActiveSelf();
    })) << "the hub celebrates at the bed's button";
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.isCleanBed;
    })) << "the hub's character saves the bed";
    EXPECT_TRUE(hub->IsDone(1)) << "the bed activity shows as done";
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Plays the whole bed activity from the real bedroom hub and back. The test taps the hub's button,
 * lets bed_play::PlayAll work through the three scenes, and then follows the result: the static
 * hand-over values, the celebration particle, the stored preference and the hub's own done flag.
 */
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
#include "tests/support/room_visit.h"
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

    // Must stay first: members are built in declaration order, and the device and the player both
    // take the engine.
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
    // Shows that the done state at the end was earned by this run.
    ASSERT_FALSE(hub->IsDone(1));
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, BedTrashScene::kSceneName));

    ASSERT_NO_FATAL_FAILURE(bed_play::PlayAll(child));

    // PlayAll stops at the last corner pulled, so the change to the hub is still to come.
    ASSERT_TRUE(InScene(BedCoverScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, BedCoverScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    // Returning loads the hub again, so the earlier pointer must not be reused.
    hub = engine_->FindFirst<BedRoomContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->objParticleClears.empty());
    ASSERT_TRUE(child.WaitUntil([hub] {
        return hub->objParticleClears[1] && hub->objParticleClears[1]->ActiveSelf();
    })) << "the hub celebrates at the bed's button";
    ASSERT_TRUE(child.WaitUntil([this] {
        // Parsed afresh from the store on each poll, so what counts is the saved data, not the
        // values in memory. Until something readable is stored, FromJson fails and the wait goes
        // on.
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.isCleanBed;
    })) << "the hub's character saves the bed";
    EXPECT_TRUE(hub->IsDone(1)) << "the bed activity shows as done";
}

}  // namespace
}  // namespace lumeko::testing

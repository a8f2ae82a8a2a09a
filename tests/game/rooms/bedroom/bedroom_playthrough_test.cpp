#include <gtest/gtest.h>

#include <string>

#include "game/core/data_mng.h"
#include "game/house/house_hub_scenes.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/sticker_book_scenes.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "tests/game/rooms/bedroom/bed_play.h"
#include "tests/game/rooms/bedroom/closet_play.h"
#include "tests/game/rooms/bedroom/makeup_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/room_visit.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

constexpr int kBedroom = 3;

/// The whole bedroom from the house hub, with the real hubs, the three activities and the
/// sticker book; each activity's gestures come from its play code.
class BedroomPlaythrough : public ::testing::Test {
protected:
    BedroomPlaythrough()
        : device_(engine_, "bedroom_play"), child(engine_, 60), visit(child, device_.Store(), kBedroom) {
        RegisterRoomHubScenes(*engine_);
        RegisterMakeupScene(*engine_);
        RegisterBedTrashScene(*engine_);
        RegisterBedDirtScene(*engine_);
        RegisterBedCoverScene(*engine_);
        RegisterIronScene(*engine_);
        RegisterClosetScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    RoomVisit visit;
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(BedroomPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());

    // Any order: the closet, the bed, the dressing table.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(IronScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(closet_play::PlayIron(child));
    ASSERT_TRUE(visit.InScene(ClosetScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(closet_play::PlayCloset(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2));
    ASSERT_TRUE(child.WaitUntil([this] { return visit.Saved(&DataMNG::isCleanCloset); }))
        << "the closet is saved";

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BedTrashScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bed_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1));
    ASSERT_TRUE(child.WaitUntil([this] { return visit.Saved(&DataMNG::isCleanBed); })) << "the bed is saved";

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(MakeupScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(makeup_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0));
    ASSERT_TRUE(child.WaitUntil([this] { return visit.Saved(&DataMNG::isCleanMakeUp); }))
        << "the dressing table is saved";

    ASSERT_NO_FATAL_FAILURE(visit.ReceiveSticker());
    ASSERT_NO_FATAL_FAILURE(visit.CelebrateAtHouseHub());
    ASSERT_NO_FATAL_FAILURE(visit.SeeStickerInBook());
    visit.ReportSeconds("bedroom");
}

}  // namespace
}  // namespace lumeko::testing

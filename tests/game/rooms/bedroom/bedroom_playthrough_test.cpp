#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "tests/game/rooms/bedroom/bed_play.h"
#include "tests/game/rooms/bedroom/closet_play.h"
#include "tests/game/rooms/bedroom/makeup_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kBedroom = 3;

/// The whole bedroom from the house hub, with the real hubs, the three activities and the
/// sticker book; each activity's gestures come from its play code.
class BedroomPlaythrough : public RoomVisitTest {
protected:
    BedroomPlaythrough() : RoomVisitTest(kBedroom, "bedroom_play") {
        RegisterMakeupScene(*engine_);
        RegisterBedTrashScene(*engine_);
        RegisterBedDirtScene(*engine_);
        RegisterBedCoverScene(*engine_);
        RegisterIronScene(*engine_);
        RegisterClosetScene(*engine_);
    }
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
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanCloset));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BedTrashScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bed_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanBed));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(MakeupScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(makeup_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanMakeUp));

    ASSERT_NO_FATAL_FAILURE(visit.Finish("bedroom"));
}

}  // namespace
}  // namespace lumeko::testing

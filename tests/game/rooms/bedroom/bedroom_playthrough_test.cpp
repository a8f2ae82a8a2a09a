#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "tests/game/rooms/bedroom/bedroom_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kBedroom = 3;

/// The whole bedroom from the house hub, with the real hubs, the three activities and the
/// sticker book.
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
    ASSERT_NO_FATAL_FAILURE(PlayBedroomActivities(visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.Finish("bedroom"));
}

}  // namespace
}  // namespace lumeko::testing

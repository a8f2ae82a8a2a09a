#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/tree_scene.h"
#include "tests/game/rooms/garden/garden_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kGarden = 5;

/// The whole garden from the house hub, with the real hubs, the three activities and the
/// sticker book.
class GardenPlaythrough : public RoomVisitTest {
protected:
    GardenPlaythrough() : RoomVisitTest(kGarden, "garden_play") {
        RegisterTreeScene(*engine_);
        RegisterDogInScene(*engine_);
        RegisterDogOutScene(*engine_);
        RegisterPoolScene(*engine_);
    }
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(GardenPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());
    ASSERT_NO_FATAL_FAILURE(PlayGardenActivities(visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.Finish("garden"));
}

}  // namespace
}  // namespace lumeko::testing

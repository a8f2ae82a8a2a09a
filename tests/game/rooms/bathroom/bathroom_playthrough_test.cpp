#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "tests/game/rooms/bathroom/bathroom_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kBathroom = 2;

/// The whole bathroom from the house hub, with the real hubs, the three activities and the
/// sticker book.
class BathroomPlaythrough : public RoomVisitTest {
protected:
    BathroomPlaythrough() : RoomVisitTest(kBathroom, "bathroom_play") {
        RegisterToiletScene(*engine_);
        RegisterBathtubScene(*engine_);
        RegisterLaundryScene(*engine_);
        RegisterHangingScene(*engine_);
    }
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(BathroomPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());
    ASSERT_NO_FATAL_FAILURE(PlayBathroomActivities(visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.Finish("bathroom"));
}

}  // namespace
}  // namespace lumeko::testing

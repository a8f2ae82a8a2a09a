#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "tests/game/rooms/bathroom/bathtub_play.h"
#include "tests/game/rooms/bathroom/laundry_play.h"
#include "tests/game/rooms/bathroom/toilet_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kBathroom = 2;

/// The whole bathroom from the house hub, with the real hubs, the three activities and the
/// sticker book; each activity's gestures come from its play code.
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

    // Any order: the laundry, the toilet, the bathtub.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(LaundryScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(laundry_play::PlayMachine(child));
    ASSERT_TRUE(visit.InScene(HangingScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(laundry_play::PlayLine(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanLaundry));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(ToiletScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(toilet_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanToilet));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BathtubScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bathtub_play::PlayToTheLastToy(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanBathtub));

    ASSERT_NO_FATAL_FAILURE(visit.Finish("bathroom"));
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include "game/house/house_hub_scenes.h"
#include "game/house/sticker_book_scenes.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "game/rooms/kitchen/table_scene.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"
#include "tests/game/rooms/kitchen/kitchen_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kKitchen = 1;

/// The whole kitchen from the house hub, with the real hubs, the three activities and the
/// sticker book.
class KitchenPlaythrough : public FridgeTest {
protected:
    KitchenPlaythrough() : FridgeTest(true), visit(child, *store_, kKitchen) {
        RegisterDishWashScene(*engine_);
        RegisterSterilizerScene(*engine_);
        RegisterShelfScene(*engine_);
        RegisterTableScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    RoomVisit visit;
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(KitchenPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());
    ASSERT_NO_FATAL_FAILURE(PlayKitchenActivities(visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.Finish("kitchen"));
}

}  // namespace
}  // namespace lumeko::testing

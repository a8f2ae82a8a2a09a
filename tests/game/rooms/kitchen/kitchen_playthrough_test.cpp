#include <gtest/gtest.h>

#include <string>

#include "game/house/house_hub_scenes.h"
#include "game/house/sticker_book_scenes.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "game/rooms/kitchen/table_scene.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"
#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/game/rooms/kitchen/table_gestures.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kKitchen = 1;

/// The whole kitchen from the house hub, with the real hubs, the three activities and the
/// sticker book; the fridge's gestures come from its fixture, the sink's and the table's from
/// their play code.
class KitchenPlaythrough : public FridgeTest {
protected:
    KitchenPlaythrough() : FridgeTest(true), table(child), visit(child, *store_, kKitchen) {
        RegisterDishWashScene(*engine_);
        RegisterSterilizerScene(*engine_);
        RegisterShelfScene(*engine_);
        RegisterTableScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    bool InScene(const std::string& name) { return visit.InScene(name); }

    void PlaySink() {
        ASSERT_NO_FATAL_FAILURE(sink_play::PlayAllDishes(child));
        ASSERT_TRUE(InScene(SterilizerScene::kSceneName));
        ASSERT_NO_FATAL_FAILURE(sink_play::CloseAndStartSterilizer(child));
        ASSERT_TRUE(InScene(ShelfScene::kSceneName));
        ASSERT_NO_FATAL_FAILURE(sink_play::PlaceAll(child));
    }
    void PlayFridge() {
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene() != nullptr && !Scene()->listRottenFood.empty(); }));
        ASSERT_TRUE(PlayToFinish());
    }

    TableGestures table;
    RoomVisit visit;
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(KitchenPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());

    // Any order: the table, the fridge, the sink.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(TableScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(table.PlayAll());
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanTable));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(FridgeScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(PlayFridge());
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanFridge));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(DishWashScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(PlaySink());
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanShelf));

    ASSERT_NO_FATAL_FAILURE(visit.Finish("kitchen"));
}

}  // namespace
}  // namespace lumeko::testing

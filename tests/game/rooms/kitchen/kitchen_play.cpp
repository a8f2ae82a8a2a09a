/*
 * Plays the kitchen's three activities in a row by touch, entering each through the visit and
 * handing BackInRoom the activity's index and clean flag afterwards. The sink is the one that runs
 * over three scenes, so the code waits for the sterilizer and the shelf by name before it plays
 * on. A fatal failure ends the run at once, since each part starts from where the one before it
 * left the game.
 */
#include "tests/game/rooms/kitchen/kitchen_play.h"

#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/fridge_scene.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "game/rooms/kitchen/table_scene.h"
#include "tests/game/rooms/kitchen/fridge_gestures.h"
#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/game/rooms/kitchen/table_gestures.h"

namespace lumeko::testing {

void PlayKitchenActivities(RoomVisit& visit, ChildPlayer& child) {
    // Any order: the table, the fridge, the sink.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(TableScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(TableGestures(child).PlayAll());
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanTable));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(FridgeScene::kSceneName));
    FridgeGestures fridge(child);
    // The condition is polled, so the null check has to come before the list is read.
    ASSERT_TRUE(child.WaitUntil(
        [&] { return fridge.Scene() != nullptr && !fridge.Scene()->listRottenFood.empty(); }));
    ASSERT_TRUE(fridge.PlayToFinish());
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanFridge));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(DishWashScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(sink_play::PlayAllDishes(child));
    ASSERT_TRUE(visit.InScene(SterilizerScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(sink_play::CloseAndStartSterilizer(child));
    ASSERT_TRUE(visit.InScene(ShelfScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(sink_play::PlaceAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanShelf));
}

}  // namespace lumeko::testing

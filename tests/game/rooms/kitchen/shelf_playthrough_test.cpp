/*
 * Plays the shelf by touch with the real room hubs registered, then follows the hand-over: the
 * kitchen hub becomes active, the clean shelf reaches the preference store and the hub shows
 * activity 0 as done.
 */
#include <gtest/gtest.h>

#include "game/house/room_hubs.h"
#include "tests/game/rooms/kitchen/shelf_fixture.h"

namespace lumeko::testing {
namespace {

class ShelfPlaythroughTest : public ShelfTest {
protected:
    ShelfPlaythroughTest() : ShelfTest(true) {}
};

// The sterilizer's forward load brings the child here; the kitchen hub takes the cleared sink.
TEST_F(ShelfPlaythroughTest, EveryItemOntoTheShelfByTouchThenTheKitchenHubSavesTheCleanShelf) {
    Open();
    PlaceAll();
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == ShelfScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, ShelfScene::kSceneIndex);
    // Reads the store afresh on each poll, so the flag in memory alone cannot end the wait.
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanShelf;
    })) << "the hub's character saves the shelf";
    KitchenContents* hub = engine_->FindFirst<KitchenContents>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsDone(0)) << "the sink activity shows as done";
}

}  // namespace
}  // namespace lumeko::testing

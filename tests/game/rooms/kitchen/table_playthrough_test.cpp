#include <gtest/gtest.h>

#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "tests/game/rooms/kitchen/table_fixture.h"

namespace lumeko::testing {
namespace {

class TablePlaythroughTest : public TableTest {
protected:
    TablePlaythroughTest() : TableTest(true) {}
};

// From the kitchen hub's table button: ten dishes onto the tray, two wipes with the wash between,
// by touch alone; the hub takes the cleared table and saves it.
TEST_F(TablePlaythroughTest, FromTheKitchenHubsTableButtonToTheHubsCelebration) {
    engine_.LoadNow(TableScene::kHubScene);
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* table = nullptr;
    for (const auto& button : hub->buttons)
        if (button && button->sceneName == TableScene::kSceneName)
            table = button.Get();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(child.Tap(table->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TableScene::kSceneName) && Scene() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch());

    PlayAll();
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TableScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, TableScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanTable;
    })) << "the hub's character saves the clean table";
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include "tests/game/rooms/kitchen/table_fixture.h"
#include "tests/support/room_visit.h"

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
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, TableScene::kSceneName));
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

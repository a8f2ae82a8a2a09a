/*
 * Plays the laundry line by touch with the real bathroom hub behind it, then checks that the hub
 * receives the result, writes it to the preferences and shows it as done.
 */
#include <gtest/gtest.h>

#include "game/house/room_hubs.h"
#include "tests/game/rooms/bathroom/hanging_fixture.h"

namespace lumeko::testing {
namespace {

class HangingPlaythroughTest : public HangingTest {
protected:
    HangingPlaythroughTest() : HangingTest(true) {}
};

// The washing machine's forward load brings the child here; the bathroom hub takes the cleared
// laundry.
TEST_F(HangingPlaythroughTest, EveryClothOnTheLineByTouchThenTheBathroomHubSavesTheCleanLaundry) {
    Open();
    HangAll();
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == HangingScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, HangingScene::kSceneIndex);
    // The save comes some time after the hub opens, so the stored text is parsed again at each
    // poll; text that does not parse counts as not saved yet.
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanLaundry;
    })) << "the hub's character saves the laundry";
    BathroomContents* hub = engine_->FindFirst<BathroomContents>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsDone(2)) << "the laundry activity shows as done";
}

}  // namespace
}  // namespace lumeko::testing

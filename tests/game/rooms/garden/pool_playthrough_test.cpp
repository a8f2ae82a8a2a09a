#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "game/house/room_hub.h"
#include "game/house/room_hubs.h"
#include "tests/game/rooms/garden/pool_fixture.h"

namespace lumeko::testing {
namespace {

class PoolPlaythroughTest : public PoolTest {
protected:
    PoolPlaythroughTest() : PoolTest(true) {}
};

// From the garden hub's pool button: skim the dirt and the leaves, refill the pool with the hose,
// drop every toy into the pool (pumping up the swim ring and screwing the hose onto the octopus in
// their popups), then the praise and back to the hub, which celebrates the pool and saves it.
TEST_F(PoolPlaythroughTest, FromTheGardenHubsPoolButtonThroughNetHoseToysAndPopupsToTheHubsCelebration) {
    engine_.LoadNow(PoolScene::kHubScene);
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GE(hub->buttons.size(), 3u);
    ASSERT_EQ(hub->buttons[2]->sceneName, PoolScene::kSceneName);
    const double start = engine_->Time().UnscaledTime();
    ASSERT_TRUE(child.Tap(hub->buttons[2]->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == PoolScene::kSceneName; }));
    WaitForStep(PoolScene::kNet);
    ASSERT_NO_FATAL_FAILURE(SkimAll());
    ASSERT_NO_FATAL_FAILURE(FillAll());
    ASSERT_NO_FATAL_FAILURE(PlayToys());
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == PoolScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, PoolScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.isCleanPool;
    })) << "the hub's character saves the clean pool";
    GardenContents* garden = engine_->FindFirst<GardenContents>();
    ASSERT_NE(garden, nullptr);
    EXPECT_TRUE(garden->IsDone(2));
    const double seconds = engine_->Time().UnscaledTime() - start;
    std::cout << "pool playthrough: " << seconds << " simulated seconds\n";
    RecordProperty("simulated_seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace lumeko::testing

#include <gtest/gtest.h>

#include <iostream>

#include "tests/game/rooms/bedroom/closet_fixture.h"
#include "tests/game/rooms/bedroom/closet_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

class ClosetPlaythroughTest : public ClosetActivityTest {
protected:
    ClosetPlaythroughTest() : ClosetActivityTest(true) {}
};

// From the bedroom hub's closet button: three clothes ironed, ten patches dusted, sixteen items
// put away, by touch alone; the hub takes the cleared closet and saves it.
TEST_F(ClosetPlaythroughTest, FromTheBedroomHubsClosetButtonToTheHubsCelebration) {
    engine_.LoadNow(IronScene::kHubScene);
    const double start = engine_->Time().UnscaledTime();
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, IronScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(IronScene::kSceneName); }));
    ASSERT_NO_FATAL_FAILURE(closet_play::PlayIron(child));

    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ClosetScene::kSceneName); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_NO_FATAL_FAILURE(closet_play::PlayCloset(child));

    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ClosetScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, ClosetScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanCloset;
    })) << "the hub's character saves the clean closet";
    std::cout << "closet activity played in " << engine_->Time().UnscaledTime() - start << " simulated s\n";
}

}  // namespace
}  // namespace lumeko::testing

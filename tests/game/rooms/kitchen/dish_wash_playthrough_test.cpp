#include <gtest/gtest.h>

#include "tests/game/rooms/kitchen/dish_wash_fixture.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

class DishWashPlaythroughTest : public DishWashTest {
protected:
    DishWashPlaythroughTest() : DishWashTest(true) {}
};

// From the kitchen hub's sink button, four dishes scrubbed and turned clean by touch alone, on
// to the sterilizer without a hand-over value.
TEST_F(DishWashPlaythroughTest, FromTheKitchenHubsSinkButtonThroughFourDishesToTheSterilizer) {
    engine_.LoadNow(DishWashScene::kHubScene);
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, DishWashScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kSceneName); }));

    PlayAllDishes();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene() == nullptr || Scene()->_state == State::Finish; }));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kNextScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
}

}  // namespace
}  // namespace lumeko::testing

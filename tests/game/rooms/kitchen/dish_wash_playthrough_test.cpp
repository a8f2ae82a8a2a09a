#include <gtest/gtest.h>

#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "tests/game/rooms/kitchen/dish_wash_fixture.h"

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
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* sink = nullptr;
    for (const auto& button : hub->buttons)
        if (button && button->sceneName == DishWashScene::kSceneName)
            sink = button.Get();
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(child.Tap(sink->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kSceneName); }));

    PlayAllDishes();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene() == nullptr || Scene()->_state == State::Finish; }));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kNextScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
}

}  // namespace
}  // namespace lumeko::testing

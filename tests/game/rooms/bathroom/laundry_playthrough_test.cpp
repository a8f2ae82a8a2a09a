#include <gtest/gtest.h>

#include "game/house/room_hub.h"
#include "tests/game/rooms/bathroom/laundry_fixture.h"

namespace lumeko::testing {
namespace {

class LaundryPlaythroughTest : public LaundryTest {
protected:
    LaundryPlaythroughTest() : LaundryTest(true) {}
};

TEST_F(LaundryPlaythroughTest, FromTheHubsLaundryButtonThroughBothWashesUntilTheLineLoads) {
    engine_.LoadNow(LaundryScene::kHubScene);
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GE(hub->buttons.size(), 3u);
    ASSERT_EQ(hub->buttons[2]->sceneName, LaundryScene::kSceneName);
    ASSERT_TRUE(child.Tap(hub->buttons[2]->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == LaundryScene::kSceneName; }));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene() != nullptr; }));
    ASSERT_TRUE(SortAll());
    ASSERT_TRUE(Wash(true));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Put2; }));
    ASSERT_TRUE(Wash(false));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == LaundryScene::kNextScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
}

}  // namespace
}  // namespace lumeko::testing

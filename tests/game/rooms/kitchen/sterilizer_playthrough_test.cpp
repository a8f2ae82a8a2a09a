#include <gtest/gtest.h>

#include "tests/game/rooms/kitchen/sterilizer_fixture.h"

namespace lumeko::testing {
namespace {

// As the dish washing hands over: the sterilizer played by touch only, through to the shelf.
TEST_F(SterilizerTest, PulledShutAndStartedByTouchTheSterilizerHandsOverToTheShelf) {
    engine_.LoadNow(SterilizerScene::kSceneName);
    // A first pull that falls short swings back open, as a small child's often does.
    ASSERT_TRUE(child.WaitForInput(Door().Owner()));
    ASSERT_TRUE(child.Drag(Door().Owner(), {child.GrabPoint(Door().Owner()) + engine::Vec2{0, -1.2f}}));
    ASSERT_TRUE(child.WaitForInput(Door().Owner()));
    ASSERT_TRUE(child.Press(Door().Owner()));
    child.MoveBy({0, -2.5f});
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] {
        return ChildPlayer::CanTouch(Button().Owner()) && SterilizerScene::state == State::Close;
    }));
    ASSERT_TRUE(child.Tap(Button().Owner()));
    ASSERT_TRUE(
        child.WaitUntil([this] { return engine_->ActiveSceneName() == SterilizerScene::kNextScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the loader's mark for a scene before an activity's last";
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

}  // namespace
}  // namespace lumeko::testing

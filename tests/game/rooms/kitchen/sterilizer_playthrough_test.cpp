#include <gtest/gtest.h>

#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/game/rooms/kitchen/sterilizer_fixture.h"

namespace lumeko::testing {
namespace {

// As the dish washing hands over: the sterilizer played by touch only, through to the shelf.
TEST_F(SterilizerTest, PulledShutAndStartedByTouchTheSterilizerHandsOverToTheShelf) {
    engine_.LoadNow(SterilizerScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(sink_play::CloseAndStartSterilizer(child));
    ASSERT_TRUE(
        child.WaitUntil([this] { return engine_->ActiveSceneName() == SterilizerScene::kNextScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the loader's mark for a scene before an activity's last";
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

}  // namespace
}  // namespace lumeko::testing

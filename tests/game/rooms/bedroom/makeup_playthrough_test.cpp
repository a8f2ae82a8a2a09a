#include <gtest/gtest.h>

#include "tests/game/rooms/bedroom/makeup_fixture.h"
#include "tests/game/rooms/bedroom/makeup_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

class MakeupPlaythroughTest : public MakeupTest {
protected:
    MakeupPlaythroughTest() : MakeupTest(true) {}
};

// From the bedroom hub's dressing-table button: foam, wipe, put away, by touch alone; the hub
// takes the cleared dressing table and saves it.
TEST_F(MakeupPlaythroughTest, FromTheBedroomHubsButtonToTheHubsCelebration) {
    engine_.LoadNow(MakeupScene::kHubScene);
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, MakeupScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(MakeupScene::kSceneName) && Scene() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch());

    ASSERT_NO_FATAL_FAILURE(makeup_play::PlayAll(child));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(MakeupScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, MakeupScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanMakeUp;
    })) << "the hub's character saves the clean dressing table";
}

}  // namespace
}  // namespace lumeko::testing

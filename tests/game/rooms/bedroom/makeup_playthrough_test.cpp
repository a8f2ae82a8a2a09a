#include <gtest/gtest.h>

#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "tests/game/rooms/bedroom/makeup_fixture.h"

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
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* button = nullptr;
    for (const auto& b : hub->buttons)
        if (b && b->sceneName == MakeupScene::kSceneName)
            button = b.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(child.Tap(button->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(MakeupScene::kSceneName) && Scene() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch());

    PlayAll();
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(MakeupScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, MakeupScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanMakeUp;
    })) << "the hub's character saves the clean dressing table";
}

}  // namespace
}  // namespace lumeko::testing

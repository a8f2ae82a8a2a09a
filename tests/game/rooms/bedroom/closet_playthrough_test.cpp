#include <gtest/gtest.h>

#include <iostream>

#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "tests/game/rooms/bedroom/closet_fixture.h"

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
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* closet = nullptr;
    for (const auto& button : hub->buttons)
        if (button && button->sceneName == IronScene::kSceneName)
            closet = button.Get();
    ASSERT_NE(closet, nullptr) << "the hub's closet button opens the ironing board";
    const double start = engine_->Time().UnscaledTime();
    ASSERT_TRUE(child.Tap(closet->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(IronScene::kSceneName) && IronScene::Instance(); }));
    ASSERT_TRUE(child.WaitForTouch());
    for (int i = 0; i < IronScene::kClothes; ++i)
        IronClothDone(i);

    ASSERT_TRUE(
        child.WaitUntil([this] { return SceneIs(ClosetScene::kSceneName) && ClosetScene::Instance(); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitForTouch());
    DustAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().nStep == 2; }));
    HangAll();
    ASSERT_TRUE(child.WaitUntil([this] { return !ClosetScene::Instance() || Closet().nStep == 3; }));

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

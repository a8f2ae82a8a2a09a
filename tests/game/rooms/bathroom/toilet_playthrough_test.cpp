#include <gtest/gtest.h>

#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "game/house/room_hubs.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"

namespace lumeko::testing {
namespace {

class ToiletPlaythroughTest : public ToiletTest {
protected:
    ToiletPlaythroughTest() : ToiletTest(true) {}
};

// From the bathroom hub's toilet button, every step by touch alone, back to the hub, which
// takes the cleared toilet and saves it.
TEST_F(ToiletPlaythroughTest,
       FromTheBathroomHubsToiletButtonThroughEveryStepBackToTheHubThatSavesTheCleanToilet) {
    engine_.LoadNow(ToiletScene::kHubScene);
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* button = nullptr;
    for (const auto& b : hub->buttons)
        if (b && b->sceneName == ToiletScene::kSceneName)
            button = b.Get();
    ASSERT_NE(button, nullptr) << "the hub's toilet button opens \"toilet\"";
    ASSERT_TRUE(child.Tap(button->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ToiletScene::kSceneName) && Scene() != nullptr; }));
    ASSERT_TRUE(child.WaitForInput(Scene()->flyKiller->Owner()));

    SwatAll();
    PlayFromPlungeToFlush();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene() == nullptr || Scene()->_state == State::Finish; }));

    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ToiletScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, ToiletScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanToilet;
    })) << "the hub's character saves the toilet";
    BathroomContents* bathroom = engine_->FindFirst<BathroomContents>();
    ASSERT_NE(bathroom, nullptr);
    EXPECT_TRUE(bathroom->IsDone(0)) << "the toilet shows as done";
}

}  // namespace
}  // namespace lumeko::testing

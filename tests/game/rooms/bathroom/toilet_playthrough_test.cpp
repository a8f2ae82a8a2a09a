/*
 * Plays the toilet activity end to end through the real hub, so the hand-over between the two
 * scenes, the saved progress and the hub's display are checked in one run.
 */
#include <gtest/gtest.h>

#include "game/house/room_hubs.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"
#include "tests/game/rooms/bathroom/toilet_play.h"
#include "tests/support/room_visit.h"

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
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, ToiletScene::kSceneName));
    // PlayAll finds the scene through its instance, so the scene's name alone is not enough to go
    // on.
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ToiletScene::kSceneName) && Scene() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(toilet_play::PlayAll(child));

    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ToiletScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, ToiletScene::kSceneIndex);
    // Each poll parses the stored text into a fresh DataMNG, so only what was really written
    // counts; text that fails to parse just keeps the wait going.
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

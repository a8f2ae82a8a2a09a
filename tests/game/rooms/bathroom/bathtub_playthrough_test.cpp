/*
 * Plays the bathtub from its button in the real bathroom hub back to that hub, and checks what was
 * kept. The route goes through the hub's button list, the touch steps of bathtub_play and the
 * scene change back. The result is then read twice: from the preference store and from the hub's
 * own contents.
 */
#include <gtest/gtest.h>

#include "game/house/room_hub.h"
#include "game/house/room_hubs.h"
#include "tests/game/rooms/bathroom/bathtub_fixture.h"
#include "tests/game/rooms/bathroom/bathtub_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

class BathtubPlaythroughTest : public BathtubTest {
protected:
    BathtubPlaythroughTest() : BathtubTest(true) {}
};

TEST_F(BathtubPlaythroughTest, FromTheHubsBathtubButtonThroughTheFloorPlugAndToysBackToTheHubsCelebration) {
    engine_.LoadNow(BathtubScene::kHubScene);
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GE(hub->buttons.size(), 2u);
    // Index 1 is the bathtub's place among the hub's buttons, and the same index is asked of
    // IsDone at the end.
    ASSERT_EQ(hub->buttons[1]->sceneName, BathtubScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, BathtubScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == BathtubScene::kSceneName; }));
    ASSERT_NO_FATAL_FAILURE(bathtub_play::PlayToTheLastToy(child));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == BathtubScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, BathtubScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        // Each poll parses the stored text into a fresh object; text that does not parse counts as
        // not saved yet, and the wait goes on.
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanBathtub;
    })) << "the hub's character saves the clean bathtub";
    // Looked up anew, because the hub was left and loaded again since the first lookup.
    BathroomContents* bathroom = engine_->FindFirst<BathroomContents>();
    ASSERT_NE(bathroom, nullptr);
    EXPECT_TRUE(bathroom->IsDone(1));
}

}  // namespace
}  // namespace lumeko::testing

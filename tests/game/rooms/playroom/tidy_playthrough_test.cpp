#include <gtest/gtest.h>

#include <string>

#include "game/core/data_mng.h"
#include "game/house/room_hubs.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "tests/game/rooms/playroom/tidy_fixture.h"

namespace lumeko::testing {
namespace {

class TidyPlaythrough : public TidyTest {
protected:
    TidyPlaythrough() : TidyTest(true) {}
};

// From the playroom hub's first button: ten objects into their boxes, the toys onto the toy
// shelf with the duck sprayed clean, the books onto the book shelf with the torn one glued, all
// by touch; the hub then celebrates the shelf and saves it.
TEST_F(TidyPlaythrough, FromTheHubsFirstButtonThroughTheThreeScenesToTheHubsCelebration) {
    engine_.LoadNow(BoxScene::kHubScene);
    KidsContents* hub = engine_->FindFirst<KidsContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->IsDone(0));
    ASSERT_NO_FATAL_FAILURE(tidy_play::TapBoxButton(child));

    ASSERT_TRUE(InScene(BoxScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return BoxScene::Instance() != nullptr; }));
    // Books first and the duck last, so the shelves hand them out in that order.
    ASSERT_NO_FATAL_FAILURE(tidy_play::PutAway(child, {9, 6, 5, 8, 7, 2, 4, 1, 3, 0}));

    ASSERT_TRUE(InScene(KidsShelfScene::kToySceneName));
    EXPECT_EQ(Saved().listKidsToy, (std::vector<int>{2, 4, 1, 3, 0, 9, 6, 5, 8, 7}));
    ASSERT_TRUE(child.WaitUntil([] { return KidsShelfScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tidy_play::PlaceAll(child));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR && DataMNG::STAGE_FROM == KidsShelfScene::kSceneIndex);

    ASSERT_TRUE(InScene(KidsShelfScene::kBookSceneName));
    EXPECT_NE(DataMNG::STAGE_FROM, KidsShelfScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([] { return KidsShelfScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tidy_play::PlaceAll(child));

    ASSERT_TRUE(InScene(BoxScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, KidsShelfScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    hub = engine_->FindFirst<KidsContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->objParticleClears.empty());
    ASSERT_TRUE(child.WaitUntil([hub] {
        return hub->objParticleClears[0] && hub->objParticleClears[0]->ActiveSelf();
    })) << "the hub celebrates at the shelf's button";
    ASSERT_TRUE(child.WaitUntil([this] { return Saved().isCleanKidsShelf; })) << "the hub saves the shelf";
    EXPECT_TRUE(hub->IsDone(0));
}

}  // namespace
}  // namespace lumeko::testing

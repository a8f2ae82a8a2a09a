/*
 * Plays the activity from the hub's sofa button through to the hub's celebration, then checks the
 * saved progress. It is the one test here that enters and leaves the scene as a player does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/preference_store.h"
#include "game/house/room_hub.h"
#include "tests/game/rooms/living/sofa_fixture.h"

namespace lumeko::testing {
namespace {

class SofaPlaythroughTest : public SofaTest {
protected:
    SofaPlaythroughTest() : SofaTest(true) {}
};

TEST_F(SofaPlaythroughTest, FromTheHubsSofaButtonThroughAllFourStepsBackToTheHubsCelebration) {
    engine_.LoadNow(SofaScene::kHubScene);
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GE(hub->buttons.size(), 2u);
    ASSERT_EQ(hub->buttons[1]->sceneName, SofaScene::kSceneName);
    ASSERT_TRUE(child.Tap(hub->buttons[1]->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SofaScene::kSceneName; }));

    PlaySofa();
    EXPECT_EQ(Scene()->_state, State::Finish);

    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SofaScene::kHubScene; }));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().isCleanSofa; }))
        << "the hub's celebration saves it";
    // Parsing the stored text into a fresh object proves that the flag reached the store, since
    // the live instance could hold it unsaved.
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_TRUE(saved.isCleanSofa);
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Plays the whole fridge activity once by touch, from the kitchen hub's button through the steps
 * and back to the hub. The steps must run in this order, since each gesture works on the state the
 * one before it leads to.
 */
#include <gtest/gtest.h>

#include "game/house/room_hubs.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"

namespace lumeko::testing {
namespace {

class FridgePlaythroughTest : public FridgeTest {
protected:
    FridgePlaythroughTest() : FridgeTest(true) {}
};

// From the kitchen hub's fridge button, every step by touch, to the hub's celebration.
TEST_F(FridgePlaythroughTest, FromTheHubsButtonThroughEveryStepToTheHubWithTheFridgeClean) {
    engine_.LoadNow(FridgeScene::kHubScene);
    engine_.StepSeconds(3);
    engine::Object* button = engine_->Find("ButtonFridge");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(child.Tap(*button));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FridgeScene::kSceneName; }));
    // ThrowAll loops over this list, so starting while it is still empty would throw nothing and
    // just wait.
    ASSERT_TRUE(child.WaitUntil([this] { return Scene() != nullptr && !Scene()->listRottenFood.empty(); }));
    ASSERT_TRUE(ThrowAll());
    ASSERT_TRUE(PumpCleanser());
    ASSERT_TRUE(WipeStains());
    ASSERT_TRUE(WaitFor(State::Shelf));
    ASSERT_TRUE(LevelAll());
    ASSERT_TRUE(StockAll());
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FridgeScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, FridgeScene::kSceneIndex);
    bool clean = false;
    EXPECT_TRUE(Saved(clean) && clean) << "the tray saved the fridge clean";
    EXPECT_TRUE(child.WaitUntil([this] {
        // Looked up again on each poll, because the hub's object may not exist yet when the scene
        // name changes.
        KitchenContents* hub = engine_->FindFirst<KitchenContents>();
        return hub != nullptr && hub->IsDone(2);
    })) << "the fridge shows as done";
}

}  // namespace
}  // namespace lumeko::testing

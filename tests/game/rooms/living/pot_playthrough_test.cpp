/*
 * Runs the activity between real hub scenes: in by the living room's pot button, through the pot
 * and sun scenes, and back. The point is what survives the scene changes: the planted kinds go
 * into DataMNG's tempPot, choose the flowers in the sun scene, and end up in potLeft and potRight
 * once the hub is open again. The touch steps come from PotTest.
 */
#include "game/core/interactive_object.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/room_hubs.h"
#include "tests/game/rooms/living/pot_fixture.h"

namespace lumeko::testing {
namespace {

class PotPlaythrough : public PotTest {
protected:
    // The base constructor runs first, so passing false keeps it from registering the empty hub
    // under the name the real one needs.
    PotPlaythrough() : PotTest(false) { RegisterRoomHubScenes(*engine_); }

    bool InScene(const char* name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }
    /// Holds the beam toward `pot` until it has bloomed.
    bool LightUntilBloomed(int pot) {
        if (!child.Press(Beam().Owner()))
            return false;
        const engine::Vec2 flower = SunPot(pot).Owner().Position().XY() + engine::Vec2{0, 0.9f};
        const bool bloomed =
            child.MoveTo(flower) && child.WaitUntil([this, pot] { return SunPot(pot).IsBloom(); });
        // Reached even when the move or the wait fails, so the finger is never left on the beam.
        child.Release();
        return bloomed;
    }
};

TEST_F(PotPlaythrough, FromTheHubsPotButtonThroughBothScenesBackToTheHub) {
    // Differs from the 101 expected after the tap, so that check can pass only if the value was
    // changed on the way.
    DataMNG::STAGE_FROM = 100;  // arriving from the house
    engine_.LoadNow(PotScene::kHubScene);
    auto* hub = engine_->FindFirst<LivingContents>();
    ASSERT_NE(hub, nullptr);
    engine_.StepSeconds(0.1);  // the hub's start puts the touch blocker up
    ASSERT_TRUE(child.Tap(hub->buttons[0]->Owner())) << "the pot button";
    ASSERT_TRUE(InScene(PotScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, 101) << "the loader recorded the living-room hub";

    ASSERT_TRUE(child.WaitUntil([this] {
        return Pot() && Pot()->_trashBinShowed && !Pot()->StepSequence().IsActive() && !Blocked();
    }));
    ReachCatchBug(2, 1);
    for (engine::Object* bug : BugsHighestFirst()) {
        ASSERT_TRUE(CatchAndCarry(*bug));
        child.Release();
        engine_.StepSeconds(1);
    }
    EXPECT_EQ(Pot()->_state, State::Finish);
    EXPECT_EQ(DataMNG::Instance().tempPot, (std::vector<int>{2, 1}));

    ASSERT_TRUE(InScene(SunScene::kSceneName));
    ASSERT_TRUE(child.WaitForInput(Beam().Owner()));
    EXPECT_EQ(SunPot(0).animationFlower->Data().name, "pot_white");
    EXPECT_EQ(SunPot(1).animationFlower->Data().name, "pot_tulip");
    ASSERT_TRUE(LightUntilBloomed(0));
    ASSERT_TRUE(LightUntilBloomed(1));

    ASSERT_TRUE(InScene(PotScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, 0);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    DataMNG& data = DataMNG::Instance();
    // The save comes some time after the hub has opened; -1 stands for nothing saved yet.
    ASSERT_TRUE(child.WaitUntil([&data] { return data.potLeft != -1; })) << "the character saves the pots";
    EXPECT_EQ(data.potLeft, 2);
    EXPECT_EQ(data.potRight, 1);
    EXPECT_EQ(data.tempPot, (std::vector<int>{2, 1}));
    // The earlier pointer belonged to the hub scene that was left, so the object is looked up
    // again.
    hub = engine_->FindFirst<LivingContents>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->animationPotLeft->Data().name, "pot_white");
    EXPECT_EQ(hub->animationPotRight->Data().name, "pot_tulip");
    EXPECT_TRUE(hub->pot) << "the pot activity shows as done";
}

}  // namespace
}  // namespace lumeko::testing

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

    /// Sweeps the nozzle row by row over the whole dust picture until the vacuum lets go.
    void Vacuum() {
        engine::Object& vacuum = TheVacuum().Owner();
        ASSERT_TRUE(child.Press(vacuum));
        const engine::Vec2 grab = child.Pointer() - vacuum.Position().XY();
        const engine::Vec2 nozzle = TheVacuum().offset / 100.0f;
        const SketchSurface& dust = *Dust().Surface();
        const engine::Vec2 low = Dust().SketchZeroPos() / 100.0f;
        const engine::Vec2 high = low + engine::Vec2{static_cast<float>(dust.Width()), static_cast<float>(dust.Height())} / 100.0f;
        bool leftToRight = true;
        for (float y = low.y + 0.1f; y < high.y + 0.2f && child.Holding(); y += 0.45f) {
            for (float x : {leftToRight ? low.x - 0.1f : high.x + 0.1f, leftToRight ? high.x + 0.1f : low.x - 0.1f})
                if (!child.MoveTo(engine::Vec2{x, y} - nozzle + grab)) break;
            leftToRight = !leftToRight;
        }
        // The clear check runs once a second; keep scrubbing in place until it lets go.
        for (int i = 0; i < 200 && child.Holding(); ++i) child.MoveBy({i % 2 == 0 ? 0.2f : -0.2f, 0});
        child.Release();
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Cotton; }))
            << "dust left: " << Dust().DustCount() << " of " << dust.Width() * dust.Height();
    }

    /// Rolls over every feather still lying on the sofa.
    void Roll() {
        ASSERT_TRUE(child.Press(TheRoller().Owner()));
        for (const auto& collider : TheRoller().listFeather) {
            engine::Object& feather = collider->Owner();
            if (feather.Parent() == &TheRoller().Owner() || !child.Holding()) continue;
            const engine::Vec2 grab = child.Pointer() - TheRoller().Owner().Position().XY();
            const engine::Vec2 zone = TheRoller().inner->Owner().LocalPosition().XY();
            child.MoveTo(feather.Position().XY() - zone + grab);
            child.HoldSteps();
        }
        EXPECT_FALSE(child.Holding()) << "the last feather lets go of the finger";
        child.Release();
    }
};

TEST_F(SofaPlaythroughTest, FromTheHubsSofaButtonThroughAllFourStepsBackToTheHubsCelebration) {
    engine_.LoadNow(SofaScene::kHubScene);
    engine_.Step();  // the hub's start hook blocks touch until its screen has opened
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GE(hub->buttons.size(), 2u);
    ASSERT_EQ(hub->buttons[1]->sceneName, SofaScene::kSceneName);
    ASSERT_TRUE(child.Tap(hub->buttons[1]->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SofaScene::kSceneName; }));

    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    Vacuum();
    WaitForBasket();
    for (int i = 0; i < CottonBasket::kBallsToFill; ++i) ASSERT_TRUE(DropBall()) << "ball " << i;
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Needle; }));
    ASSERT_TRUE(child.WaitUntil([this] { return TheNeedle().isCheckingPass && ChildPlayer::CanTouch(TheNeedle().Owner()); }));
    for (int k = 0; k < Needle::kGuides; ++k) {
        ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()));
        ASSERT_TRUE(PassGuide()) << "guide " << k;
    }
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Roller; }));
    ASSERT_TRUE(child.WaitForInput(TheRoller().Owner()));
    Roll();
    EXPECT_EQ(Scene()->_state, State::Finish);

    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SofaScene::kHubScene; }));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().isCleanSofa; })) << "the hub's celebration saves it";
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_TRUE(saved.isCleanSofa);
}

}  // namespace
}  // namespace lumeko::testing

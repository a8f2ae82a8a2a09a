#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particle_collision_reports.h"
#include "engine/render/line_renderer.h"
#include "game/core/common_own.h"
#include "tests/game/rooms/garden/pool_fixture.h"

namespace lumeko::testing {
namespace {

/// Counts the drops that land on the water.
class DropCounter : public engine::ParticleCollisionReceiver {
public:
    int drops = 0;
    void OnParticleCollision(engine::ParticleSystem&, const engine::ParticleHit&) override { ++drops; }
};

class PoolHoseTest : public PoolTest {
protected:
    void OpenAtHose() {
        Open();
        SkimAll();
        WaitForStep(PoolScene::kHose);
    }
    DropCounter& Counter() { return engine_->Find("water_surface")->AddComponent<DropCounter>(); }
};

// Only drops that land while the hose is held raise the water; those still in flight at the
// release land without raising it.
TEST_F(PoolHoseTest, DropsLandingWhileTheHoseIsNotHeldLeaveTheWaterWhereItIs) {
    OpenAtHose();
    DropCounter& counter = Counter();
    const float start = Water().Position().y;
    ASSERT_TRUE(child.Press(Hose().Owner()));
    ASSERT_TRUE(child.WaitUntil([&] { return counter.drops >= 5; }));
    child.Release();
    const float afterRelease = Water().Position().y;
    EXPECT_GT(afterRelease, start);
    const int landed = counter.drops;
    engine_.StepSeconds(2);
    EXPECT_GT(counter.drops, landed) << "drops in flight landed after the release";
    EXPECT_FLOAT_EQ(Water().Position().y, afterRelease);
    EXPECT_EQ(Scene()->nStep, PoolScene::kHose);
}

// Each drop raises the water 0.02 (world); the first drop after which its local height passes
// 0.29 lets the hose go and ends the step; later drops change nothing.
TEST_F(PoolHoseTest, TheWaterRisesADropAtATimeAndTheStepEndsOnceItIsFull) {
    OpenAtHose();
    DropCounter& counter = Counter();
    const float start = Water().Position().y;
    ASSERT_TRUE(child.Press(Hose().Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return Hose().Full(); }));
    const int drops = counter.drops;
    const float full = Water().Position().y;
    // Drops landing in the same step after the full one raise nothing.
    const float rises = std::round((full - start) / PoolWaterHose::kRisePerDrop);
    EXPECT_NEAR(full - start, PoolWaterHose::kRisePerDrop * rises, 1e-3f) << "whole drops";
    EXPECT_LE(rises, static_cast<float>(drops));
    EXPECT_GT(rises, static_cast<float>(drops) - 10);
    const float scale = Water().Parent()->WorldScale().y;
    EXPECT_GT(Water().LocalPosition().y, PoolWaterHose::kFullLocalY);
    EXPECT_LE(Water().LocalPosition().y - PoolWaterHose::kRisePerDrop / scale, PoolWaterHose::kFullLocalY)
        << "one drop earlier it was not yet full";
    EXPECT_FALSE(InputOn(Hose()));
    EXPECT_EQ(Hose().particle->rateOverTime, 0) << "the forced release stops the jet";
    if (child.PointerDown())
        child.Release();
    engine_.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(Water().Position().y, full);
    EXPECT_EQ(Scene()->nStep, PoolScene::kToys);
}

// The pipe runs from the nozzle's end along the curve and stops 5 % short of the tap, wherever
// the hose is dragged.
TEST_F(PoolHoseTest, ThePipeFollowsTheNozzleFromItsEndAndStopsShortOfTheTap) {
    OpenAtHose();
    ASSERT_TRUE(child.Press(Hose().Owner()));
    child.MoveBy({-1.5f, -0.8f});
    child.Release();
    engine_.Step();
    const engine::LineRenderer& line = *Hose().lineRenderer;
    ASSERT_EQ(line.PositionCount(), PoolWaterHose::kPipePoints);
    const engine::Vec3 end = Hose().lineEnd->Position(), tap = Hose().lineStart->Position();
    const engine::Vec3 sag = (tap + end * 3) * 0.25f + engine::Vec3{0, PoolWaterHose::kPipeSag, 0};
    EXPECT_LT(engine::Distance(line.Positions().front(), end), 1e-4f);
    EXPECT_LT(engine::Distance(line.Positions().back(), CommonOwn::GetCurve(end, sag, tap, 0.95f)), 1e-4f);
    EXPECT_GT(engine::Distance(line.Positions().back(), tap), 0.05f) << "short of the tap";
    EXPECT_FLOAT_EQ(line.StartWidth(), 0.36f);
    EXPECT_FLOAT_EQ(line.EndColor().r, 0.3f);
}

}  // namespace
}  // namespace lumeko::testing

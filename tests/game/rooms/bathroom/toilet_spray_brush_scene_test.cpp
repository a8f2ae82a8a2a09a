#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/sound/sound_manager.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Sound::SoundManager;

/// Opens the scene and enters `state` directly, once its tools have slid in.
class ToiletToolTest : public ToiletTest {
protected:
    void Enter(State state) {
        Open();
        if (Scene()->flyKiller)
            Scene()->flyKiller->Inactivate(false);
        Scene()->SetState(state);
        WaitForStep(state);
    }
    int SpraySpotsSetOff() {
        int n = 0;
        for (const auto& spot : Scene()->listSprayMasking)
            n += spot && spot->IsSetOff() ? 1 : 0;
        return n;
    }
    int ScrubSpotsShown() {
        int n = 0;
        for (const auto& spot : Scene()->listScrubSpot)
            n += spot && spot->GetComponent<engine::SpriteRenderer>()->Enabled() ? 1 : 0;
        return n;
    }
};

// The nozzle sets off the spray spots once each, on whatever path it takes; the fifth lets go
// of the finger mid-drag, starts the one fill, and the brush step comes when the foam is full.
TEST_F(ToiletToolTest, FiveSpraySpotsThenOneFillThenTheBrushStep) {
    Enter(State::Cleaner);
    ToiletCleaner& bottle = *Scene()->cleaner;
    ASSERT_TRUE(child.Press(bottle.Owner()));
    const Vec2 grab = child.Pointer() - bottle.Owner().Position().XY();
    for (const Vec3& spot : toilet_layout::kSpraySpotsAt) {
        if (!child.Holding())
            break;
        child.MoveTo(spot.XY() - toilet_layout::kNozzle.XY() + grab);
        child.HoldSteps();
        EXPECT_EQ(bottle._maskingCount, SpraySpotsSetOff()) << "each spot counts once";
        EXPECT_EQ(bottle.FillStarted(), bottle._maskingCount >= ToiletScene::kSpraySpots);
    }
    EXPECT_EQ(bottle._maskingCount, ToiletScene::kSpraySpots);
    EXPECT_FALSE(child.Holding()) << "the fifth spot ends the bottle's use mid-drag";
    EXPECT_FALSE(InputOn(bottle));
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Brush; }));
    const engine::Tween brushStep = Scene()->StepSequence();

    // Spots met later (the bottle sliding out): the spray and its sound, no second fill, and a
    // spray under way is not restarted.
    WaitForStep(State::Brush);
    engine_.StepSeconds(1);
    const int counted = bottle._maskingCount;
    bottle.CollisionAdd();
    EXPECT_EQ(bottle._animation->CurrentAnimationName(), "spray");
    engine_.StepSeconds(0.2);
    const float into = bottle._animation->TrackTime(0);
    SoundManager::Instance().StopEffectByKey("bathroom_1_detergent");
    bottle.CollisionAdd();
    EXPECT_TRUE(EffectAlive("bathroom_1_detergent"));
    EXPECT_GE(bottle._animation->TrackTime(0), into);
    EXPECT_EQ(bottle._maskingCount, counted + 2);
    engine_.StepSeconds(1);
    EXPECT_EQ(bottle._animation->CurrentAnimationName(), "idle");
    EXPECT_EQ(Scene()->_state, State::Brush);
    EXPECT_TRUE(Scene()->StepSequence() == brushStep) << "the brush step is not entered twice";
}

// Only the nozzle sets a spot off: another collider passing over it leaves it as it was.
TEST_F(ToiletToolTest, ASpraySpotIgnoresEverythingButTheNozzle) {
    Enter(State::Cleaner);
    engine::Object& other = engine_->ActiveScene().CreateObject("sponge");
    other.AddComponent<engine::BoxCollider2D>(Vec2{0.8f, 0.8f}).SetTrigger(true);
    other.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    other.SetPosition(toilet_layout::kSpraySpotsAt[0]);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(SpraySpotsSetOff(), 0);
    EXPECT_EQ(Scene()->cleaner->_maskingCount, 0);
}

// The held brush uncovers each spot its head passes, once; the thirtieth lets go mid-stroke
// and moves on to the flush, and no more spots show after it.
TEST_F(ToiletToolTest, ThirtyDistinctScrubSpotsThenTheFlushAtOnce) {
    Enter(State::Brush);
    ToiletBrush& brush = *Scene()->brush;
    ASSERT_TRUE(child.Press(brush.Owner()));
    EXPECT_EQ(brush.particles.front()->rateOverTime, ToiletBrush::kFoamRate);
    const Vec2 grab = child.Pointer() - brush.Owner().Position().XY();
    auto* inner = brush.Owner().GetComponentInChildren<ToiletBrushInner>();
    ASSERT_NE(inner, nullptr);
    int visits = 0;
    for (const Vec3& spot : toilet_layout::kScrubSpotsAt) {
        if (!child.Holding())
            break;
        // Every spot twice: the second pass counts nothing.
        for (int pass = 0; pass < 2 && child.Holding(); ++pass) {
            child.MoveTo(spot.XY() + grab + Vec2{pass * 0.01f, 0}, 0.15f);
            child.HoldSteps(2);
        }
        ++visits;
        if (inner->_count < ToiletScene::kScrubSpots)
            EXPECT_EQ(inner->_count, ScrubSpotsShown());
    }
    EXPECT_EQ(inner->_count, ToiletScene::kScrubSpots);
    EXPECT_EQ(ScrubSpotsShown(), ToiletScene::kScrubSpots);
    EXPECT_EQ(Scene()->_state, State::Flush);
    EXPECT_FALSE(InputOn(brush));
    EXPECT_FALSE(child.Holding()) << "the thirtieth spot ends the brush's use mid-stroke";
    EXPECT_LT(visits, static_cast<int>(toilet_layout::kScrubSpotsAt.size()));
    child.Release();
    EXPECT_EQ(brush.particles.front()->rateOverTime, 0);
}

// A brush lying still over spots counts none of them.
TEST_F(ToiletToolTest, ABrushThatIsNotHeldCountsNoSpot) {
    Enter(State::Brush);
    ToiletBrush& brush = *Scene()->brush;
    auto* inner = brush.Owner().GetComponentInChildren<ToiletBrushInner>();
    for (int i = 0; i < 4; ++i) {
        brush.Owner().SetPosition(toilet_layout::kScrubSpotsAt[static_cast<size_t>(i)]);
        engine_.StepSeconds(0.1);
    }
    EXPECT_EQ(inner->_count, 0);
    EXPECT_EQ(ScrubSpotsShown(), 0);
}

// The lever's angle round its pivot, and how long it takes to turn back to level.
TEST(ToiletLeverRule, AngleAndReturnTime) {
    struct Angle {
        const char* where;
        Vec3 pointer;
        float angle;
    };
    const Vec3 p{1, 2, 0};
    const Angle angles[] = {
        {"level right", p + Vec3{1, 0, 0}, 0},
        {"below right", p + Vec3{1, -1, 0}, -45},
        {"straight down", p + Vec3{1e-4f, -1, 0}, -90},
        {"above", p + Vec3{0.5f, 1, 0}, 0},
        {"left", p + Vec3{-1, 0.2f, 0}, 0},
        {"below left", p + Vec3{-1, -1, 0}, 0},
    };
    for (const Angle& a : angles)
        EXPECT_NEAR(ToiletLever::AngleFor(p, a.pointer), a.angle, 0.01f) << a.where;

    struct Back {
        float worldDegrees;
        float seconds;
    };
    const Back backs[] = {{-30, 30 * 0.45f / 80},    {330, 30 * 0.45f / 80}, {-80, 0.45f}, {0, 0}, {0.5f, 0},
                          {-0.5f, 0.5f * 0.45f / 80}};
    for (const Back& b : backs)
        EXPECT_NEAR(ToiletLever::ReturnSeconds(b.worldDegrees), b.seconds, 1e-4f) << b.worldDegrees;
}

class ToiletLeverTest : public ToiletToolTest {
protected:
    void SetUp() override { Enter(State::Flush); }
    float PivotAngle() {
        float z = Scene()->lever->trPivot->LocalEuler().z;
        return z > 180 ? z - 360 : z;
    }
};

// The lever keeps the lowest angle of a press; exactly at the flush angle nothing flushes, a
// little below it does.
TEST_F(ToiletLeverTest, TheLeverKeepsItsLowestAngleAndFlushesOnlyBelowMinus45) {
    ToiletLever& lever = *Scene()->lever;
    ASSERT_TRUE(child.Press(lever.Owner()));
    const Vec3 pressedAt = lever.Owner().LocalPosition();
    for (float deg = -5; deg >= -40; deg -= 5)
        child.MoveTo(AroundPivot(deg));
    EXPECT_NEAR(PivotAngle(), -40, 1);
    child.MoveTo(AroundPivot(-10));
    EXPECT_NEAR(PivotAngle(), -40, 1) << "turning back up keeps the lowest angle";
    EXPECT_LT((lever.Owner().LocalPosition() - pressedAt).Length(), 0.001f)
        << "the lever does not follow the finger";
    EXPECT_FALSE(lever.HasFlushed());

    // Released at -40 it turns back to level in 40 x 0.45 / 80 s.
    child.Release();
    engine_.StepSeconds(40 * 0.45f / 80 + 0.05f);
    EXPECT_NEAR(PivotAngle(), 0, 0.5f);

    // The angle rule at its edge.
    lever._bestAngle = 0;
    lever.OnPressedAdditional();
    const Vec3 pivot = lever.trPivot->Position();
    EXPECT_FLOAT_EQ(ToiletLever::AngleFor(pivot, pivot + Vec3{1, -1, 0}), ToiletLever::kFlushAngle);
    EXPECT_FALSE(ToiletLever::AngleFor(pivot, pivot + Vec3{1, -1, 0}) < ToiletLever::kFlushAngle);

    ASSERT_TRUE(child.Press(lever.Owner()));
    for (float deg = -5; deg >= -60 && child.Holding(); deg -= 5)
        child.MoveTo(AroundPivot(deg));
    EXPECT_TRUE(lever.HasFlushed());
    EXPECT_FALSE(InputOn(lever));
    EXPECT_TRUE(EffectAlive("bathroom_1_lever"));
    EXPECT_EQ(lever.animationFlush->CurrentAnimationName(), "splash");
    child.Release();
    const float splash = lever.animationFlush->CurrentDuration();
    engine_.StepSeconds(splash + 0.05f);
    EXPECT_EQ(Scene()->_state, State::Finish);
}

}  // namespace
}  // namespace lumeko::testing

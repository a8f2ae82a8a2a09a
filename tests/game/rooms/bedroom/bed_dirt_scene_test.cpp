#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/rooms/bedroom/bed_fixture.h"

namespace lumeko::testing {
namespace {

class BedDirtTest : public BedTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(BedDirtScene::kSceneName));
        ASSERT_TRUE(child.WaitForInput(Beater()));
    }
    BedDirtScene& Scene() { return *BedDirtScene::Instance(); }
    BedDirtCover& Duvet() { return *Scene().cover; }
    engine::Object& Beater() { return Scene().duster->Owner(); }
    std::string DuvetAnimation() { return Duvet()._rendering->GetAnimationName(); }
    std::string BeaterAnimation() { return Scene().duster->_rendering->GetAnimationName(); }
    float SpotAlpha(int i) {
        return Duvet()
            .Owner()
            .GetComponent<engine::SkeletonAnimation>()
            ->SlotColor("dirt_" + std::to_string(i))
            .a;
    }
    engine::Vec2 Zone(int zone) {
        return Duvet().Owner().Find("hit_" + std::to_string(zone))->Position().XY();
    }
    /// Off the duvet's side, above the top row or below the bottom one, the way into `zone`.
    static float Lane(engine::Vec2 zone) { return zone.y > -0.1f ? 2.6f : -3.1f; }
    /// Presses the beater and brings its head onto hit zone `zone` from beside the duvet,
    /// through no other zone, held there.
    void HeadOnto(int zone) {
        ASSERT_TRUE(child.Press(Beater()));
        grab_ = child.Pointer() - Beater().Find("beater_head")->Position().XY();
        const engine::Vec2 to = Zone(zone);
        ASSERT_TRUE(child.MoveAlong(
            {engine::Vec2{kParkX, Lane(to)} + grab_, engine::Vec2{to.x, Lane(to)} + grab_, to + grab_}));
        child.HoldSteps();
    }
    /// Takes the head back out the way it came and lets go there.
    void Park(int zone) {
        const engine::Vec2 from = Zone(zone);
        ASSERT_TRUE(child.MoveAlong(
            {engine::Vec2{from.x, Lane(from)} + grab_, engine::Vec2{kParkX, Lane(from)} + grab_}));
        child.Release();
    }
    static constexpr float kParkX = 4.4f;
    engine::Vec2 grab_{};
};

// The wave follows the hit zone's place modulo three.
TEST_F(BedDirtTest, ABeatOnAStillDuvetWavesByItsZone) {
    struct Case {
        int zone;
        const char* wave;
    };
    for (const Case c : {Case{0, "wave_01"}, Case{4, "wave_02"}, Case{2, "wave_03"}, Case{3, "wave_01"}}) {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(child.WaitUntil([this] { return DuvetAnimation() == "idle"; }));
        ASSERT_NO_FATAL_FAILURE(HeadOnto(c.zone));
        EXPECT_EQ(DuvetAnimation(), c.wave);
        ASSERT_NO_FATAL_FAILURE(Park(c.zone));
        ASSERT_TRUE(child.WaitUntil([this] { return BeaterAnimation() == "idle"; }));
    }
}

// While the duvet waves, a beat elsewhere does nothing; held still against it, it beats again as
// soon as the wave is over.
TEST_F(BedDirtTest, ABeatDuringAWaveIsIgnoredAndAHeldBeaterBeatsAgainAfterIt) {
    ASSERT_NO_FATAL_FAILURE(HeadOnto(0));
    ASSERT_EQ(DuvetAnimation(), "wave_01");
    ASSERT_TRUE(child.MoveTo(Zone(1) + grab_, 0.4f));
    child.HoldSteps();
    EXPECT_EQ(DuvetAnimation(), "wave_01") << "the running wave is not replaced";
    ASSERT_TRUE(child.WaitUntil([this] { return DuvetAnimation() == "wave_02"; }))
        << "held over zone 1, the next beat lands once the duvet hangs still";
    EXPECT_EQ(BeaterAnimation(), "hit") << "the beat that starts a wave swings the beater";
    child.Release();
}

// Resting the dust collider on one spot knocks off that spot only, in two stages to gone; the
// beater left lying on it does not keep the spot faintly there.
TEST_F(BedDirtTest, TheBeatersDustColliderTakesOffOnlyTheSpotItTouches) {
    ASSERT_TRUE(child.Press(Beater()));
    const engine::Vec2 grab = child.Pointer() - Beater().Find("beater_dust")->Position().XY();
    const engine::Vec2 spot = bed_play::SpotPoint(1);
    // Round above the duvet, then down onto the top row's spot.
    ASSERT_TRUE(child.MoveBy({0, 3.0f - (child.Pointer() - grab).y}));
    ASSERT_TRUE(child.MoveTo(engine::Vec2{spot.x, 3.0f} + grab));
    ASSERT_TRUE(child.MoveTo(spot + grab));
    child.HoldSteps(8);
    child.Release();
    EXPECT_GE(Duvet().listCountHit[1], 2);
    for (int i = 0; i < BedDirtCover::kSpots; ++i)
        if (i != 1)
            EXPECT_EQ(Duvet().listCountHit[i], 0) << "spot " << i;
    engine_.StepSeconds(BedDirtCover::kFadeSeconds + 0.1);
    EXPECT_LT(SpotAlpha(1), 0.02f);
    EXPECT_GT(SpotAlpha(0), 0.98f);
}

// One dust-off at a time: the first leaves a spot half there, a second one at once is dropped,
// the next takes it away; only the tenth spot gone ends the scene.
TEST_F(BedDirtTest, EachSpotTakesTwoDustOffsAndTheTenthSpotEndsTheScene) {
    auto dust = [this](int i) {
        Duvet().Owner().Find("dust_" + std::to_string(i))->GetComponent<BedDirtDust>()->DustOff();
    };
    dust(0);
    dust(0);
    EXPECT_EQ(Duvet().listCountHit[0], 1) << "the second came while the first ran";
    engine_.StepSeconds(BedDirtCover::kFadeSeconds + 0.1);
    EXPECT_NEAR(SpotAlpha(0), 0.5f, 0.02f);
    dust(0);
    engine_.StepSeconds(BedDirtCover::kFadeSeconds + 0.1);
    EXPECT_LT(SpotAlpha(0), 0.02f);
    for (int i = 1; i < BedDirtCover::kSpots; ++i) {
        dust(i);
        engine_.StepSeconds(0.1);
        if (i < BedDirtCover::kSpots - 1) {
            dust(i);
            engine_.StepSeconds(0.1);
        }
    }
    EXPECT_EQ(Scene().nStep, 1) << "spot 9 is still half there";
    dust(9);
    engine_.StepSeconds(0.1);
    EXPECT_EQ(Scene().nStep, 2);
    EXPECT_FALSE(InputOn(*Scene().duster));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BedDirtScene::kNextScene); }));
}

}  // namespace
}  // namespace lumeko::testing

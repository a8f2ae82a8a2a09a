/*
 * Exercises the sun scene from the beam's angle rule up to the return to the hub. Some tests turn
 * the beam by touch, while others call a pot's Bloom directly after each engine step or fill its
 * light time by hand, which reaches the ending without a long play. Choices handed over in DataMNG
 * have to be set before the scene opens, and the result is read back from the same class's static
 * fields.
 */
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/game/rooms/living/pot_fixture.h"

namespace lumeko::testing {
namespace {

TEST(SunLightAngle, TheBeamFollowsTheFingerWithinSeventyDegreesOfStraightDown) {
    struct Case {
        engine::Vec2 finger;
        float z;
        const char* what;
    };
    // The angle is measured at a point 3.7 up on the centre line, with 0 pointing straight down.
    // For the right pot at (3, -2.1) the drop is 3.7 + 2.1 = 5.8 and the side 3, so atan2(-3,
    // -5.8) is about -152.6 degrees and z about 27.4. Fingers level with that point or above it
    // stop at the limit, and the one straight above falls to the right side, 70.
    const Case cases[] = {
        {{0, -3}, 0, "straight below"},
        {{5, 3.7f}, 70, "level on the right"},
        {{-5, 3.7f}, 290, "level on the left"},
        {{0, 6}, 70, "straight above"},
        {{3, 6}, 70, "above on the right"},
        {{3, -2.1f}, 180 + std::atan2(-3.0f, -5.8f) * 57.29578f, "toward the right pot"},
        {{-3, -2.1f}, 180 + std::atan2(3.0f, -5.8f) * 57.29578f, "toward the left pot"},
    };
    for (const Case& c : cases) {
        const float z = SunLight::AngleFor(c.finger);
        // Adding 360 before the remainder makes -70 and 290 the same answer, so either form of the
        // left limit passes.
        EXPECT_NEAR(std::fmod(z + 360, 360), c.z, 1e-3f) << c.what;
    }
}

using SunSceneTest = PotTest;

TEST_F(SunSceneTest, TheHandedOverKindsChooseTheFlowers) {
    DataMNG::Instance().tempPot = {1, 2};
    OpenSun();
    EXPECT_EQ(SunPot(0).animationFlower->Data().name, "pot_tulip");
    EXPECT_EQ(SunPot(1).animationFlower->Data().name, "pot_white");
}

TEST_F(SunSceneTest, AnUnknownKindShowsThePansyAndSaysSo) {
    // One kind above the known range and one below it, so both ends of the lookup are covered.
    DataMNG::Instance().tempPot = {7, -1};
    // The capture has to exist before the scene opens, because the flowers are chosen, and the
    // messages logged, during the opening.
    LogCapture log;
    OpenSun();
    EXPECT_EQ(SunPot(0).animationFlower->Data().name, "pot_pansy");
    EXPECT_EQ(SunPot(1).animationFlower->Data().name, "pot_pansy");
    EXPECT_TRUE(log.Contains("unknown flower kind 7"));
    EXPECT_TRUE(log.Contains("unknown flower kind -1"));
}

TEST_F(SunSceneTest, TheBeamTakesTouchesOnlyOnceTheSunIsIn) {
    // Loaded directly instead of through OpenSun, so that the beam can be looked at two seconds
    // in, while it still refuses touch.
    engine_.LoadNow(SunScene::kSceneName);
    engine_.StepSeconds(2.0);
    EXPECT_FALSE(ChildPlayer::CanTouch(Beam().Owner()));
    ASSERT_TRUE(child.WaitForInput(Beam().Owner()));
    EXPECT_NEAR(Sun()->objectSun->Position().x, 0, 1e-4f);
    EXPECT_NEAR(Sun()->objectSun->Position().y, 2.45f, 1e-4f);
    EXPECT_NEAR(Beam().rendererSunLight->GetColor().a, 1, 1e-4f);
}

TEST_F(SunSceneTest, LightTimeAddsUpOverSeveralLightingsAndABloomedPotNoLongerReacts) {
    OpenSun();
    // Lights one pot for a stretch of engine time, with one Bloom call per frame as a beam resting
    // on it would give. The 1e-6 slack keeps rounding in the summed clock from adding an extra
    // frame.
    auto light = [this](int pot, double seconds) {
        const double end = engine_->Time().Time() + seconds;
        while (engine_->Time().Time() < end - 1e-6) {
            engine_.Step();
            SunPot(pot).Bloom();
        }
    };
    light(0, 2.0);
    light(1, 2.0);
    EXPECT_FALSE(SunPot(0).IsBloom());
    // Pot 0 now has 2.0 + 2.1 = 4.1 seconds, past the four it needs, though the light was away in
    // between. Pot 1 stays at 2.0, which shows that each pot keeps its own sum.
    light(0, 2.1);
    EXPECT_TRUE(SunPot(0).IsBloom());
    EXPECT_FALSE(SunPot(1).IsBloom());
    EXPECT_FLOAT_EQ(SunPot(0).particleBloom->rateOverTime, 12);
    const float bloomed = SunPot(0)._bloom;
    light(0, 1.0);
    EXPECT_FLOAT_EQ(SunPot(0)._bloom, bloomed);
}

TEST_F(SunSceneTest, APotLitForExactlyFourSecondsHasNotYetBloomed) {
    OpenSun();
    PotSun& pot = SunPot(1);
    // Sixteen frames of 0.25 s make 4.0 exactly, since 0.25 has no rounding error in binary. The
    // sum therefore lands on the limit itself, and blooming needs one more lit frame.
    for (int frame = 0; frame < 16; ++frame) {
        engine_.Step(1, 0.25f);
        pot.Bloom();
    }
    EXPECT_FLOAT_EQ(pot._bloom, pot._bloomTime);
    EXPECT_FALSE(pot.IsBloom());
    EXPECT_NE(pot.particleSun, nullptr) << "the sparkle came with the first light";
    engine_.Step(1, 0.25f);
    pot.Bloom();
    EXPECT_TRUE(pot.IsBloom());
}

TEST_F(SunSceneTest, TheHeldBeamLightsThePotItPointsAtAndTurnsWithoutMoving) {
    OpenSun();
    ASSERT_TRUE(child.Press(Beam().Owner()));
    const engine::Vec3 home = Beam().Owner().Position();
    EXPECT_EQ(Beam().animationSun->CurrentAnimationName(), "game01_livingroom/light");
    ASSERT_TRUE(child.MoveTo({3, -2.1f}));
    child.Hold(60);
    EXPECT_NEAR((Beam().Owner().Position() - home).Length(), 0, 1e-5f);
    EXPECT_GT(SunPot(1)._bloom, 0.8f);
    EXPECT_FLOAT_EQ(SunPot(0)._bloom, 0);
    EXPECT_TRUE(EffectAlive(SunLight::kShineSound));
    child.Release();
    // Read after the release, so any growth during the next 30 frames could only come from a beam
    // that still shines.
    const float lit = SunPot(1)._bloom;
    child.Hold(30);
    EXPECT_FLOAT_EQ(SunPot(1)._bloom, lit) << "a beam let go lights nothing";
    EXPECT_EQ(Beam().animationSun->CurrentAnimationName(), "game01_livingroom/idle");
}

TEST_F(SunSceneTest, BothBloomedTheEndingRunsAndReportsTheActivityDoneToTheHub) {
    OpenSun();
    for (int pot = 0; pot < 2; ++pot) {
        // Light time equal to the limit does not yet count as bloomed; the Bloom call that follows
        // tips the pot over, which saves four seconds of lighting per pot.
        SunPot(pot)._bloom = SunPot(pot)._bloomTime;
        SunPot(pot).Bloom();
    }
    ASSERT_TRUE(Sun()->AllBloomed());
    engine_.StepSeconds(2.55);
    EXPECT_NEAR(Beam().rendererSunLight->GetColor().a, 0, 1e-4f);
    EXPECT_EQ(Sun()->listRainbowAnim[0]->Owner().GetComponent<engine::SkeletonRenderer>()->color.a, 1);
    EXPECT_EQ(SunPot(0).animationFlower->CurrentAnimationName(), "pot/ending");
    EXPECT_FLOAT_EQ(SunPot(0).animationFlower->TimeScale(), 1);

    // After both bloom the invisible beam still answers a press, and only with light and sound.
    ASSERT_TRUE(child.Press(Beam().Owner()));
    ASSERT_TRUE(child.MoveTo({3, -2.1f}));
    EXPECT_EQ(Beam().animationSun->CurrentAnimationName(), "game01_livingroom/light");
    EXPECT_TRUE(EffectAlive(SunLight::kShineSound));
    child.Release();
    EXPECT_TRUE(Sun()->nonTouchSequence.IsActive());
    EXPECT_FLOAT_EQ(Sun()->nonTouchSequence.Duration(), SceneMNG::kNonTouchSeconds) << "the hint only waits";

    // The press above must not hold up the ending, which still has to reach the hub by itself.
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, SunScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

TEST_F(SunSceneTest, TheHubLoadStartsEightPointSixSecondsAfterTheBeamBeganToFade) {
    OpenSun();
    for (int pot = 0; pot < 2; ++pot) {
        SunPot(pot)._bloom = SunPot(pot)._bloomTime;
        SunPot(pot).Bloom();
    }
    // No frame runs while the pots are filled, so the ending's time counts from here. The checks
    // at 8.55 and 8.65 seconds enclose the expected 8.6 with 0.05 to spare on each side.
    engine_.StepSeconds(8.55);
    EXPECT_EQ(engine_->ActiveSceneName(), SunScene::kSceneName);
    engine_.StepSeconds(0.1);
    EXPECT_EQ(engine_->ActiveSceneName(), SunScene::kHubScene);
}

TEST_F(SunSceneTest, ButterfliesFlyToTheirPlacesAThirdOfASecondApartThenWander) {
    OpenSun();
    Sun()->listButterfly[0]->Show(0);
    Sun()->listButterfly[1]->Show(1);
    engine::Object& first = Sun()->listButterfly[0]->Owner();
    engine::Object& second = Sun()->listButterfly[1]->Owner();
    engine_.StepSeconds(1.0);
    EXPECT_NEAR((first.Position() - Butterfly::Target(0)).Length(), 0, 0.05f);
    // Both were shown in the same frame, so the distance left at 1.0 s comes from the second one's
    // later start; at 1.3 s it has arrived as well.
    EXPECT_GT((second.Position() - Butterfly::Target(1)).Length(), 0.05f) << "it left 0.3 s later";
    engine_.StepSeconds(0.3);
    EXPECT_NEAR((second.Position() - Butterfly::Target(1)).Length(), 0, 0.05f);
    engine_.StepSeconds(10);
    const engine::Vec3 p = first.Position();
    engine_.StepSeconds(1.5);
    EXPECT_GT((first.Position() - p).Length(), 0) << "still wandering";
}

TEST_F(SunSceneTest, SkippingReportsTheActivityDone) {
    OpenSun();
    Sun()->SkipScene(SunScene::kHubScene);
    // Checked before any further step, so SkipScene itself must set both values and not the hub's
    // later load.
    EXPECT_EQ(DataMNG::STAGE_FROM, SunScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kHubScene; }));
}

}  // namespace
}  // namespace lumeko::testing

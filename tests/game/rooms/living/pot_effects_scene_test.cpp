#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/rooms/living/pot_fixture.h"

namespace lumeko::testing {
namespace {

using PotEffectsTest = PotTest;

/// Over `seconds` after the step that stops them: no system gains a particle, and all die out.
void ExpectDieOutWithoutBirths(TestEngine& engine, const std::vector<engine::ParticleSystem*>& systems,
                               double seconds) {
    std::vector<int> last;
    for (auto* system : systems)
        last.push_back(system->ParticleCount());
    for (int frame = 0; frame < seconds * 60; ++frame) {
        engine.Step(1);
        for (size_t i = 0; i < systems.size(); ++i) {
            ASSERT_LE(systems[i]->ParticleCount(), last[i])
                << "system " << i << ", " << frame << " frames after";
            last[i] = systems[i]->ParticleCount();
        }
    }
    for (size_t i = 0; i < systems.size(); ++i)
        EXPECT_EQ(last[i], 0) << "system " << i << " still has particles";
}

TEST_F(PotEffectsTest, PlantingSparklesPlayFromThePlantingUntilTheSeedBarLeaves) {
    OpenPot();
    ReachPlantFlower();
    ASSERT_TRUE(PlantInto(0, 0));
    ASSERT_TRUE(child.WaitUntil([this] { return PotAt(0).particlePot->ActiveSelf(); }));
    engine_.StepSeconds(0.5);
    EXPECT_GT(PotAt(0).particleSystemPlant->ParticleCount(), 0) << "sparkling once planted";
    ASSERT_TRUE(PlantInto(1, 1));
    ASSERT_TRUE(child.WaitUntil([this] { return PotAt(1).particlePot->ActiveSelf(); }));
    engine_.StepSeconds(0.3);
    EXPECT_GT(PotAt(1).particleSystemPlant->ParticleCount(), 0);
    // The seed bar's leaving in the watering step's sequence stops them, looping bursts and all.
    ASSERT_TRUE(child.WaitUntil([this] { return !Pot()->StepSequence().IsActive(); }));
    ExpectDieOutWithoutBirths(engine_,
                              {PotAt(0).particleSystemPlant.Get(), PotAt(1).particleSystemPlant.Get()}, 3);
}

TEST_F(PotEffectsTest, GrownSparklesPlayFromTheGrowthUntilTheBugStepStopsThem) {
    OpenPot();
    ReachPourWater();
    for (int pot = 0; pot < 2; ++pot)
        PotAt(pot).pourTime = 0.5f;
    ASSERT_TRUE(WaterUntilGrown(0));
    engine_.StepSeconds(0.5);
    EXPECT_GT(PotAt(0).particleSystemWater->ParticleCount(), 0) << "sparkling once grown";
    ASSERT_TRUE(WaterUntilGrown(1));
    if (Pot()->_state == State::PourWater) {  // a grown pot moves the scene on only while watered
        ASSERT_TRUE(child.Press(Can().Owner()));
        ASSERT_TRUE(child.MoveTo(CanOver(1)));
        ASSERT_TRUE(child.WaitUntil([this] { return Pot()->_state == State::CatchBug; }));
        child.Release();
    }
    engine_.StepSeconds(0.55);  // the bug step stops them half a second in
    ExpectDieOutWithoutBirths(engine_,
                              {PotAt(0).particleSystemWater.Get(), PotAt(1).particleSystemWater.Get()}, 3);
}

TEST_F(PotEffectsTest, TheSunsBloomSparklesStopWithTheEnding) {
    OpenSun();
    for (int pot = 0; pot < 2; ++pot) {
        SunPot(pot)._bloom = SunPot(pot)._bloomTime;
        SunPot(pot).Bloom();
    }
    engine_.StepSeconds(1.0);
    EXPECT_GT(SunPot(0).particleBloom->ParticleCount(), 0) << "sparkling once bloomed";
    engine_.StepSeconds(3.15);  // the ending stops them 4.1 s after the second bloom
    ExpectDieOutWithoutBirths(engine_, {SunPot(0).particleBloom.Get(), SunPot(1).particleBloom.Get()}, 3);
}

/// Where the water lands while the can is held with the finger at `finger`: the hits on the pot
/// and on the shelf, and the lowest any drop got.
struct Landing {
    std::vector<engine::ParticleHit> onPot, onShelf;
    float lowest = 1e9f;
    int insidePot = 0;  // drops seen inside a pot's drawn outline
};

class PotWaterTest : public PotTest {
protected:
    Landing Pour(engine::Vec2 finger, int frames) {
        Landing landing;
        if (!child.Press(Can().Owner()) || !child.MoveTo(finger)) {
            ADD_FAILURE() << "the can was not held";
            return landing;
        }
        const engine::ParticleSystem& spray = *Can().particle;
        for (int frame = 0; frame < frames; ++frame) {
            child.Hold(1);
            for (const engine::Particle& p : spray.Particles()) {
                landing.lowest = std::min(landing.lowest, p.position.y);
                for (int pot = 0; pot < 2; ++pot)
                    if (PotAt(pot).Owner().GetComponent<engine::Collider2D>()->OverlapPoint(p.position.XY()))
                        ++landing.insidePot;
            }
            for (const engine::ParticleHit& hit : spray.Hits()) {
                if (!hit.collider)
                    continue;
                const bool onPot = hit.collider->Owner().GetComponent<::Pot>() != nullptr;
                (onPot ? landing.onPot : landing.onShelf).push_back(hit);
            }
        }
        child.Release();
        return landing;
    }
    engine::Rect PotPicture() {
        return PotAt(0).Owner().GetComponent<engine::SpriteRenderer>()->WorldBounds();
    }
};

TEST_F(PotWaterTest, DropsOverThePotLandOnItsRimAndDropsBesideItOnTheShelfNeverBelow) {
    OpenPot();
    ReachPourWater();
    for (int pot = 0; pot < 2; ++pot)
        PotAt(pot).pourTime = 1000;  // watering goes on
    const engine::Rect pot = PotPicture();
    // The rim's top is 18 px under the top of the pot's 200 px picture; the pots stand on
    // the shelf with their foot 8 px above the picture's bottom.
    const float rimTop = pot.YMax() - 0.18f;
    const float shelfTop = pot.y + 0.08f;

    const Landing over = Pour(CanOver(0), 120);
    int fromAbove = 0;
    for (const engine::ParticleHit& hit : over.onPot) {
        EXPECT_LE(hit.point.y, rimTop + 0.01f);
        if (hit.normal.y < 0.9f)
            continue;  // on the side, coming in from beside the pot under its rim
        ++fromAbove;
        EXPECT_NEAR(hit.point.y, rimTop, 0.01f) << "a drop from above ends on the rim";
    }
    EXPECT_GT(fromAbove, 20) << "the water reached the pot from above";
    EXPECT_EQ(over.insidePot, 0) << "no drop fell into the pot's picture";
    EXPECT_GE(over.lowest, shelfTop - 0.01f);

    const engine::Vec2 between = (PotAt(0).Owner().Position().XY() + PotAt(1).Owner().Position().XY()) * 0.5f;
    const Landing beside = Pour(between + (CanOver(0) - PotAt(0).Owner().Position().XY()), 150);
    ASSERT_GT(beside.onShelf.size(), 20u) << "the water reached the shelf";
    for (const engine::ParticleHit& hit : beside.onShelf)
        EXPECT_NEAR(hit.point.y, shelfTop, 0.01f);
    EXPECT_EQ(beside.insidePot, 0);
    EXPECT_GE(beside.lowest, shelfTop - 0.01f) << "no drop fell below the shelf's top";
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Checks where particles are born, how they move and how their size and colour change with age.
 * The tests on the fixture set the system's fields, run frames and read the live particles back;
 * those with several cases clear and replay the same system for each. The gradient is tested by
 * itself, and the replay test builds a fresh engine per run so that nothing but the seed can make
 * two runs differ.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixture.h"

using engine::Color;
using engine::ColorGradient;
using engine::ParticleShapeType;
using engine::ScalingMode;
using engine::SimulationSpace;
using engine::Vec3;
using lumeko::testing::ParticleTest;
using lumeko::testing::TestEngine;

namespace {

// Three modes on the same pair of scales, then a change of the parent's scale while particles are
// alive.
TEST_F(ParticleTest, ScalingModeDecidesWhatFollowsTheScale) {
    struct Case {
        ScalingMode mode;
        float size;       // expected particle size for start size 0.5
        float halfWidth;  // expected reach of the box shape along x
    };
    parent.SetLocalScale({4, 4, 1});
    object.SetLocalScale({0.5f, 0.5f, 1});  // world scale 2
    ps.startSize = 0.5f;
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.shape.type = ParticleShapeType::Box;
    ps.shape.boxSize = {1, 1};
    ps.bursts = {{0, 400}};
    // Room for the whole burst, or the count below would fall short.
    ps.maxParticles = 400;
    // Hierarchy applies the world scale 4 * 0.5 = 2 to both: size 0.5 * 2 = 1 and half width 0.5 *
    // 2 = 1. Local applies the object's own 0.5 to both, giving 0.25 and 0.25. Shape leaves the
    // size at 0.5 and scales the box alone, to a half width of 1.
    for (const Case& c : {Case{ScalingMode::Hierarchy, 1.0f, 1.0f}, Case{ScalingMode::Local, 0.25f, 0.25f},
                          Case{ScalingMode::Shape, 0.5f, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ps.scalingMode = c.mode;
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.Play();
        engine.Step();
        ASSERT_EQ(ps.ParticleCount(), 400);
        float reach = 0;
        for (const auto& p : ps.Particles()) {
            EXPECT_FLOAT_EQ(p.size, c.size);
            reach = std::max(reach, std::fabs(p.position.x));
        }
        EXPECT_LE(reach, c.halfWidth + 1e-5f);
        // If the box is filled evenly, the chance that all 400 miss its outer tenth is 0.9^400,
        // next to nothing. A box left unscaled would fail here or in the line above.
        EXPECT_GT(reach, c.halfWidth * 0.9f);
    }
    // The world scale is now 8 * 0.5 = 4. The loop ended in Shape mode, so the size first stays
    // 0.5; Hierarchy then makes it 0.5 * 4 = 2 on the same live particle.
    parent.SetLocalScale({8, 8, 1});
    engine.Step();
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 0.5f) << "Shape mode: sizes never scale";
    ps.scalingMode = ScalingMode::Hierarchy;
    engine.Step();
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 2.0f) << "a live particle follows a scale change";
}

TEST_F(ParticleTest, ShapesAimWhereTheyShould) {
    struct Case {
        ParticleShapeType type;
        float minUp;  // smallest y component of a direction allowed
    };
    ps.startSpeed = 1;
    ps.startLifetime = 10;
    ps.bursts = {{0, 300}};
    ps.shape.radius = 0.5f;
    ps.shape.angle = 30;
    // A cone of 30 degrees leans at most that far from +y, so y is at least cos 30 = 0.866. The
    // box sends straight up, while circle and point go all round, down to -1.
    for (const Case& c : {Case{ParticleShapeType::Cone, std::cos(30 * engine::kDegToRad)},
                          Case{ParticleShapeType::Box, 1.0f}, Case{ParticleShapeType::Circle, -1.0f},
                          Case{ParticleShapeType::Point, -1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ps.shape.type = c.type;
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.Play();
        engine.Step();
        // Above any y of a unit direction, so the first particle replaces it.
        float lowestUp = 2;
        int downwards = 0;
        for (const auto& p : ps.Particles()) {
            // With a start speed of 1 the velocity is also the direction, which lets its y be
            // compared with a cosine.
            EXPECT_NEAR(p.velocity.Length(), 1.0f, 1e-4f);
            lowestUp = std::min(lowestUp, p.velocity.y);
            downwards += p.velocity.y < 0 ? 1 : 0;
            if (c.type == ParticleShapeType::Circle) {
                // The velocity stays constant here, so going back by age finds the birthplace. It
                // must lie inside the radius, and the particle must move outwards from it.
                const Vec3 born = p.position - p.velocity * p.age;
                EXPECT_LE(born.Length(), 0.5f + 1e-4f);
                EXPECT_GT(Dot(born, p.velocity), -1e-5f) << "away from the centre";
            }
        }
        EXPECT_GE(lowestUp, c.minUp - 1e-4f);
        if (c.minUp < 0) {
            // An even spread would send about 150 of the 300 down; 50 leaves wide room for chance.
            EXPECT_GT(downwards, 50) << "all round";
        }
    }
}

TEST_F(ParticleTest, LocalParticlesFollowTheObjectWorldOnesStay) {
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.bursts = {{0, 1}};
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
        // Set before Play, because the second round starts with the object where the first one
        // left it, at (3, 2).
        object.SetPosition({1, 0, 0});
        ps.simulationSpace = space;
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.Play();
        engine.Step();
        ASSERT_EQ(ps.ParticleCount(), 1);
        EXPECT_NEAR(ps.WorldPosition(ps.Particles()[0]).x, 1.0f, 1e-5f);
        object.SetPosition({3, 2, 0});
        engine.Step();
        // Compared in world space, so that one check serves both simulation spaces.
        const Vec3 at = ps.WorldPosition(ps.Particles()[0]);
        EXPECT_NEAR(at.x, space == SimulationSpace::Local ? 3.0f : 1.0f, 1e-5f);
        EXPECT_NEAR(at.y, space == SimulationSpace::Local ? 2.0f : 0.0f, 1e-5f);
    }
}

TEST_F(ParticleTest, GravityPullsDownInTheWorldWhateverTheRotation) {
    // Turned by 90 degrees, the object's own down points along world x, so gravity applied in
    // local axes would show up in fell.x.
    object.SetEuler({0, 0, 90});
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.gravityModifier = 1;
    ps.bursts = {{0, 1}};
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ps.simulationSpace = space;
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.Play();
        const Vec3 start = object.Position();
        Run(1.0);
        const Vec3 fell = ps.WorldPosition(ps.Particles()[0]) - start;
        EXPECT_NEAR(fell.x, 0.0f, 1e-3f);
        // Half of 9.81 * 1 s squared is 4.9. Stepping at 60 frames a second can be off by about
        // 9.81 / 120 = 0.08, which the tolerance allows.
        EXPECT_NEAR(fell.y, -0.5f * 9.81f, 0.1f);
    }
}

TEST_F(ParticleTest, SizeAndColourChangeOverTheLife) {
    ps.startLifetime = 2;
    ps.startSize = 0.8f;
    ps.startColor = {1, 0.5f, 1, 1};
    ps.sizeOverLifetime = {1, 0};
    ps.colorOverLifetime = ColorGradient({{0, {1, 1, 1, 1}}, {0.5f, {0, 1, 1, 1}}, {1, {0, 1, 1, 0}}});
    ps.bursts = {{0, 1}};
    // A quarter of the 2 s life: size 0.8 * 0.75 = 0.6, and red is halfway between the keys at 0
    // and 0.5.
    Run(0.5);
    engine::Particle p = ps.Particles()[0];
    EXPECT_NEAR(p.size, 0.6f, 1e-4f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f) << "start colour times the gradient";
    EXPECT_NEAR(p.color.a, 1.0f, 1e-4f);
    // Now at 1.5 s, three quarters: size 0.8 * 0.25 = 0.2, and alpha is halfway between the keys
    // at 0.5 and 1.
    Run(1.0);
    p = ps.Particles()[0];
    EXPECT_NEAR(p.size, 0.2f, 1e-4f);
    EXPECT_NEAR(p.color.r, 0.0f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST(ColorGradientTest, EvaluatesBetweenAndBeyondItsKeys) {
    // The keys are given out of order, so the gradient has to sort them out itself. 0.625 lies
    // midway between 0.25 and 1, hence the alpha of 0.5.
    const ColorGradient g({{1, {0, 0, 0, 0}}, {0.25f, {1, 1, 1, 1}}});
    EXPECT_EQ(g.Evaluate(0), (Color{1, 1, 1, 1})) << "held before the first key";
    EXPECT_FLOAT_EQ(g.Evaluate(0.625f).a, 0.5f);
    EXPECT_EQ(g.Evaluate(1), (Color{0, 0, 0, 0}));
    EXPECT_EQ(ColorGradient().Evaluate(0.3f), Color::White());
    EXPECT_EQ(ColorGradient::Constant({0.2f, 0.2f, 0.2f, 1}).Evaluate(0.9f), (Color{0.2f, 0.2f, 0.2f, 1}));
}

// Plays two seconds of a system full of random ranges and returns four floats per live particle.
// The seed is set before the system exists, so none of its draws can come earlier.
std::vector<float> RunWithSeed(uint64_t seed) {
    TestEngine engine;
    engine->SetRandomSeed(seed);
    auto& ps = engine->CreateObject("fx").AddComponent<engine::ParticleSystem>();
    ps.shape.type = ParticleShapeType::Circle;
    ps.startLifetime = {0.5f, 1.5f};
    ps.startSpeed = {1, 3};
    ps.startSize = {0.1f, 0.4f};
    ps.gravityModifier = 0.3f;
    ps.rateOverTime = 40;
    ps.bursts = {{0.2f, 15}};
    engine.StepSeconds(2.0);
    std::vector<float> state;
    for (const auto& p : ps.Particles()) state.insert(state.end(), {p.position.x, p.position.y, p.size, p.age});
    return state;
}

TEST(ParticleDeterminismTest, TheSameSeedReplaysExactly) {
    const std::vector<float> a = RunWithSeed(TestEngine::kSeed);
    const std::vector<float> b = RunWithSeed(TestEngine::kSeed);
    // More than 25 particles, so the exact comparison below does not pass on empty lists.
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
    // Another seed must change the result, which shows that the seed is really used.
    EXPECT_NE(a, RunWithSeed(TestEngine::kSeed + 1));
}

}  // namespace

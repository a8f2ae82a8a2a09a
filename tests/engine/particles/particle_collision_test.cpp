/*
 * Checks how world-space particles meet a 2D box collider: which layers stop them, what a landing
 * costs them and how they bounce. The fixture places the emitter two units above a thin floor.
 * Watch then runs the engine frame by frame and gathers the lowest point and the number of hits,
 * which the tests judge after changing the collision settings.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "tests/engine/particles/particle_fixture.h"

using engine::ParticleShapeType;
using engine::SimulationSpace;
using lumeko::testing::ParticleTest;

namespace {

/// Drops released above a floor (a static box on layer 3, its top at y = 0) falling fast
/// enough that a frame's move crosses the box's whole thickness.
class ParticleCollisionTest : public ParticleTest {
protected:
    ParticleCollisionTest() {
        floor.SetLayer(3);
        floor.SetPosition({0, -0.05f, 0});
        floor.AddComponent<engine::BoxCollider2D>(engine::Vec2{4, 0.1f});
        object.SetPosition({0, 2, 0});
        ps.simulationSpace = SimulationSpace::World;
        ps.shape.type = ParticleShapeType::Box;
        ps.shape.boxSize = {2, 0.2f};
        ps.startSpeed = 0;
        // Gravity of 8 * 9.81 = 78.5 brings a drop from y = 2 to the floor at about 17.7 units a
        // second. That is 0.3 in a frame of 1/60 s, three times the floor's thickness, so testing
        // end points alone could miss it.
        ps.gravityModifier = 8;
        ps.startLifetime = 3;
        ps.bursts = {{0, 40}};
        ps.collision.enabled = true;
        ps.collision.collidesWith = 1u << 3;
    }
    /// The lowest y any particle reached, and how many hits were reported, over `seconds`.
    void Watch(double seconds, float& lowest, int& hits) {
        // Higher than any drop, so the first particle seen replaces it.
        lowest = 1e9f;
        hits = 0;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Run(lumeko::testing::TestEngine::kFrame);
            for (const auto& p : ps.Particles())
                lowest = std::min(lowest, p.position.y);
            // Read after each frame, because the list is expected to hold that frame's hits alone;
            // the bounce test's count of exactly 1 rests on this.
            for (const auto& hit : ps.Hits()) {
                EXPECT_EQ(hit.collider.Get(), floor.GetComponent<engine::Collider2D>());
                EXPECT_NEAR(hit.point.y, 0, 1e-3f);
                ++hits;
            }
        }
    }

    // Initialised after the base class's engine and before the constructor body, which already
    // uses it.
    engine::Object& floor = engine->CreateObject("floor");
};

TEST_F(ParticleCollisionTest, ParticlesLandOnTheCollidersTheyCollideWithAndNoOthers) {
    struct Case {
        const char* name;
        uint32_t mask;
        float lifetimeLoss;
        bool landed;     // every particle stops on the top, none below it
        int aliveAfter;  // particles left after 1.5 s
    };
    const Case cases[] = {
        {"resting on the floor", 1u << 3, 0, true, 40},
        {"ending where they land", 1u << 3, 1, true, 0},
        {"another layer", 1u << 4, 0, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops left from the case before would spoil the counts.
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.collision.collidesWith = c.mask;
        ps.collision.lifetimeLoss = c.lifetimeLoss;
        ps.Play();
        float lowest = 0;
        int hits = 0;
        Watch(1.5, lowest, hits);
        EXPECT_EQ(ps.ParticleCount(), c.aliveAfter);
        if (c.landed) {
            EXPECT_GE(lowest, 0.0f) << "no particle got under the floor's top";
            EXPECT_LT(lowest, 0.01f) << "they came down to it";
            // A lower bound: a resting drop may be pulled into the floor and reported again.
            EXPECT_GE(hits, 40);
        } else {
            // Free fall for 1.5 s covers about 88 units, so -5 is passed by far.
            EXPECT_LT(lowest, -5.0f) << "fell through";
            EXPECT_EQ(hits, 0);
        }
    }
}

TEST_F(ParticleCollisionTest, BounceReflectsTheSpeedIntoTheSurfaceAndKeepsTheSpeedAlongIt) {
    ps.gravityModifier = 0;
    ps.startSpeed = 3;
    ps.bursts = {{0, 1}};
    ps.collision.bounce = 0.5f;
    object.SetPosition({1, 1, 0});
    object.SetLocalEuler({0, 0, 135});  // the cone's +y turned down and to the left, 45 degrees
    ps.shape.type = ParticleShapeType::Cone;
    // With no radius and no angle the cone is a single ray, so the path is known exactly.
    ps.shape.radius = 0;
    ps.shape.angle = 0;
    float lowest = 0;
    int hits = 0;
    // At 3 / sqrt(2) = 2.12 along each axis the particle goes from (1, 1) to the floor at x = 0 in
    // about 0.47 s, then rises at 1.06. Without gravity it does not come down again, hence one
    // hit.
    Watch(1.0, lowest, hits);
    ASSERT_EQ(hits, 1);
    ASSERT_EQ(ps.ParticleCount(), 1);
    const engine::Vec3 v = ps.Particles()[0].velocity;
    const float axis = 3 / std::sqrt(2.0f);
    EXPECT_NEAR(v.x, -axis, 1e-3f) << "the speed along the floor is kept";
    EXPECT_NEAR(v.y, axis * 0.5f, 1e-3f) << "half the speed into it, reflected";
    EXPECT_GE(lowest, 0.0f);
}

}  // namespace

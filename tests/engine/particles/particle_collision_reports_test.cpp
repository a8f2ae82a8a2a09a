#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_collision_reports.h"
#include "engine/physics/collider2d.h"
#include "tests/engine/particles/particle_fixture.h"

using engine::ParticleShapeType;
using engine::SimulationSpace;
using lumeko::testing::ParticleTest;

namespace {

/// Writes down every report it hears, and may act on each.
class Listener : public engine::ParticleCollisionReceiver {
public:
    struct Heard {
        engine::ParticleSystem* system;
        engine::Collider2D* collider;
    };
    std::vector<Heard> heard;
    std::function<void()> onHeard;

    void OnParticleCollision(engine::ParticleSystem& system, const engine::ParticleHit& hit) override {
        heard.push_back({&system, hit.collider.Get()});
        if (onHeard)
            onHeard();
    }
};

/// Forty drops falling onto a floor on layer 3 (its top at y = 0); a wall on the same layer
/// stands aside where no drop comes.
class ParticleCollisionReportsTest : public ParticleTest {
protected:
    ParticleCollisionReportsTest() {
        for (engine::Object* box : {&floor, &wall})
            box->SetLayer(3);
        floor.SetPosition({0, -0.05f, 0});
        floor.AddComponent<engine::BoxCollider2D>(engine::Vec2{4, 0.1f});
        wall.SetPosition({8, 0, 0});
        wall.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.2f, 4});
        object.SetPosition({0, 2, 0});
        ps.simulationSpace = SimulationSpace::World;
        ps.shape.type = ParticleShapeType::Box;
        ps.shape.boxSize = {2, 0.2f};
        ps.startSpeed = 0;
        ps.gravityModifier = 8;
        ps.startLifetime = 3;
        ps.bursts = {{0, 40}};
        ps.collision.enabled = true;
        ps.collision.collidesWith = 1u << 3;
        ps.collision.lifetimeLoss = 1;  // each drop ends where it lands: one hit per drop
    }
    /// Runs frame by frame, counting the hits the system itself lists.
    int Run(double seconds) {
        int listed = 0;
        const engine::Ref<engine::Object> emitter(&object);
        for (int frame = 0; frame < seconds * 60; ++frame) {
            ParticleTest::Run(lumeko::testing::TestEngine::kFrame);
            if (!emitter)  // destroyed by a receiver: its memory is gone after the frame
                break;
            listed += static_cast<int>(ps.Hits().size());
        }
        return listed;
    }

    engine::Object& floor = engine->CreateObject("floor");
    engine::Object& wall = engine->CreateObject("wall");
};

TEST_F(ParticleCollisionReportsTest, EachHitReachesTheEmittersAndTheHitCollidersReceiversOnce) {
    Listener& onEmitter = object.AddComponent<Listener>();
    Listener& onFloor = floor.AddComponent<Listener>();
    Listener& onWall = wall.AddComponent<Listener>();
    Listener& switchedOff = floor.AddComponent<Listener>();
    switchedOff.SetEnabled(false);
    ps.Play();
    const int listed = Run(1.5);
    ASSERT_EQ(listed, 40) << "every drop landed once";
    EXPECT_EQ(onEmitter.heard.size(), 40u);
    EXPECT_EQ(onFloor.heard.size(), 40u);
    EXPECT_TRUE(onWall.heard.empty()) << "nothing hit the wall";
    EXPECT_TRUE(switchedOff.heard.empty());
    for (const auto& heard : {onEmitter.heard, onFloor.heard})
        for (const Listener::Heard& h : heard) {
            EXPECT_EQ(h.system, &ps);
            EXPECT_EQ(h.collider, floor.GetComponent<engine::Collider2D>());
        }
}

TEST_F(ParticleCollisionReportsTest, NoCollisionNoReport) {
    struct Case {
        const char* name;
        bool enabled;
        uint32_t mask;
        SimulationSpace space;
    };
    for (const Case& c : {Case{"collision off", false, 1u << 3, SimulationSpace::World},
                          Case{"another layer", true, 1u << 4, SimulationSpace::World},
                          Case{"local space", true, 1u << 3, SimulationSpace::Local}}) {
        SCOPED_TRACE(c.name);
        Listener& onFloor = floor.AddComponent<Listener>();
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.collision.enabled = c.enabled;
        ps.collision.collidesWith = c.mask;
        ps.simulationSpace = c.space;
        ps.Play();
        Run(1.5);
        EXPECT_TRUE(onFloor.heard.empty());
        onFloor.SetEnabled(false);
    }
}

TEST_F(ParticleCollisionReportsTest, AReceiverThatEndsTheEmitterStopsTheRestOfTheReports) {
    Listener& onFloor = floor.AddComponent<Listener>();
    Listener& onEmitter = object.AddComponent<Listener>();
    // The drops land within a few steps of each other; the first report takes the emitter away
    // (and its listener with it: counted out here).
    int emitterHeard = 0;
    onEmitter.onHeard = [this, &emitterHeard] {
        if (++emitterHeard == 1)
            engine->Destroy(&object);
    };
    ps.Play();
    Run(1.5);
    EXPECT_EQ(emitterHeard, 1);
    EXPECT_TRUE(onFloor.heard.empty()) << "the emitter went before its hit reached the floor";
}

}  // namespace

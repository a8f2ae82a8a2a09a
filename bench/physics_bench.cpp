/*
 * Times one engine step in a room where kinematic circles sweep over static boxes while balls drop
 * towards a floor. BM_PhysicsStep builds a Room from its two arguments, tool count and box count,
 * steps it 50 times untimed and then times further steps. Each step first places the tools and
 * then advances the engine by 0.02 s.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Having a listener on each tool makes the delivery of contact callbacks part of the measured
// step.
class CountContacts final : public engine::Component, public engine::ContactListener2D {
public:
    void OnContactStay(const engine::Contact2D&) override { ++stays; }
    long stays = 0;
};

// `tools` kinematic circles moved by transform every step over a grid of `targets` static boxes
// (a room full of dirt spots), plus a few dynamic balls on a floor.
struct Room {
    engine::Engine engine;
    // Declared after engine because its initialiser uses it; members are built in this order.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
    std::vector<engine::Object*> tools;
    double t = 0;

    Room(int toolCount, int targets) {
        // The grid is as near to square as it gets: 200 boxes give a side of 15, so 14 rows with
        // the last one partly filled.
        const int side = static_cast<int>(std::ceil(std::sqrt(targets)));
        for (int i = 0; i < targets; ++i) {
            engine::Object& o = engine.CreateObject("dirt" + std::to_string(i));
            o.SetPosition({static_cast<float>(i % side) * 0.6f - 6, static_cast<float>(i / side) * 0.6f - 3.5f, 0});
            o.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 0.5f});
        }
        for (int i = 0; i < toolCount; ++i) {
            engine::Object& o = engine.CreateObject("tool" + std::to_string(i));
            o.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
            o.AddComponent<engine::CircleCollider2D>(0.4f);
            o.AddComponent<CountContacts>();
            tools.push_back(&o);
        }
        engine::Object& floor = engine.CreateObject("floor");
        floor.SetPosition({0, -5, 0});
        floor.AddComponent<engine::BoxCollider2D>(engine::Vec2{20, 1});
        for (int i = 0; i < 20; ++i) {
            engine::Object& ball = engine.CreateObject("ball" + std::to_string(i));
            ball.SetPosition({static_cast<float>(i) * 0.5f - 5, 4, 0});
            ball.AddComponent<engine::Rigidbody2D>();
            ball.AddComponent<engine::CircleCollider2D>(0.2f);
        }
    }

    void Step() {
        t += 0.02;
        for (size_t i = 0; i < tools.size(); ++i) {
            // The 0.7 offset keeps the tools apart on a shared looping path within 5 units
            // sideways and 3 up or down.
            const double phase = t + static_cast<double>(i) * 0.7;
            tools[i]->SetPosition({static_cast<float>(5 * std::sin(phase)), static_cast<float>(3 * std::cos(phase * 1.3)), 0});
        }
        engine.Step(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // One simulated second of warm-up, so the start of the balls' fall is not timed.
    for (int i = 0; i < 50; ++i) room.Step();
    for (auto _ : state) room.Step();
    state.SetLabel(std::to_string(room.world.TouchingPairCount()) + " touching pairs at the end");
}
BENCHMARK(BM_PhysicsStep)->Args({4, 200})->Args({16, 400})->Args({64, 800})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A particle system on an object under a parent, in a headless engine. Defaults make a
/// quiet one-shot: no rate, no bursts, constant values, a point shape.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        ps.looping = false;
        ps.duration = 5;
        ps.rateOverTime = 0;
        ps.startLifetime = 1;
        ps.startSpeed = 1;
        ps.startSize = 1;
        ps.shape.type = engine::ParticleShapeType::Point;
    }

    /// Runs frames of `dt` until `seconds` of game time have passed.
    void Run(double seconds, float dt = TestEngine::kFrame) { engine.StepSeconds(seconds, dt); }

    TestEngine engine;
    engine::Object& parent = engine->CreateObject("parent");
    engine::Object& object = parent.CreateChild("effect");
    engine::ParticleSystem& ps = object.AddComponent<engine::ParticleSystem>();
};

}  // namespace lumeko::testing

/*
 * Turns simulated time into births. RunTimeline uses up the start delay, then cuts the rest of the
 * step into spans that end at cycle boundaries; EmitSpan finds the burst and rate births inside a
 * span, and Spawn builds each particle already aged to the end of the step. The delay, cycle time
 * and emission debt are members, so the timeline continues smoothly from one step to the next.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/src/frame.h"

namespace engine {

namespace {

constexpr float kMinDuration = 0.05f;  // a shorter looping cycle would spin the timeline

struct Birth {
    Vec3 position;
    Vec3 direction;
};

Vec3 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0}; }

Birth SampleShape(const ParticleShape& shape, Engine& engine) {
    switch (shape.type) {
        case ParticleShapeType::Point:
            return {{}, Direction(engine.RandomRange(0.0f, 360.0f))};
        case ParticleShapeType::Circle: {
            const Vec3 dir = Direction(engine.RandomRange(0.0f, 360.0f));
            // sqrt spreads births evenly over the disc instead of crowding the centre.
            const float r = std::max(shape.radius, 0.0f) * std::sqrt(engine.RandomRange(0.0f, 1.0f));
            return {dir * r, dir};
        }
        case ParticleShapeType::Cone: {
            const float r = std::max(shape.radius, 0.0f);
            // Births lie on a line of width 2r across the local x axis, and directions fan out by
            // up to the angle on either side of local +y.
            const float x = engine.RandomRange(-r, r);
            const float a = std::fabs(shape.angle);
            return {{x, 0, 0}, Direction(90.0f + engine.RandomRange(-a, a))};
        }
        case ParticleShapeType::Box: {
            const float x = engine.RandomRange(-0.5f, 0.5f) * shape.boxSize.x;
            const float y = engine.RandomRange(-0.5f, 0.5f) * shape.boxSize.y;
            return {{x, y, 0}, {0, 1, 0}};
        }
    }
    return {{}, {0, 1, 0}};
}

}  // namespace

float ParticleSystem::EffectiveDuration() const { return std::max(duration, kMinDuration); }

void ParticleSystem::RunTimeline(float seconds, const Frame& frame) {
    float offset = 0;  // seconds of this frame already accounted for
    if (delayLeft_ > 0) {
        const float used = std::min(seconds, delayLeft_);
        delayLeft_ -= used;
        offset += used;
    }
    const float cycle = EffectiveDuration();
    // With a looping cycle of 1 s, cycleTime_ at 0.9 and a step of 0.25 s, the first pass emits a
    // span of 0.1 s and wraps, and the second emits 0.15 s from the start of the next cycle.
    while (playing_ && offset < seconds) {
        const float span = std::min(seconds - offset, cycle - cycleTime_);
        EmitSpan(cycleTime_, span, offset, seconds, frame);
        cycleTime_ += span;
        offset += span;
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ = 0;
            } else {
                cycleTime_ = cycle;
                playing_ = false;
            }
        }
    }
}

void ParticleSystem::EmitSpan(float from, float span, float frameOffset, float frameSeconds, const Frame& frame) {
    // A birth at `at` seconds into the span has lived the rest of the frame by its end.
    auto ageAt = [&](float at) { return frameSeconds - (frameOffset + at); };
    const float cycle = EffectiveDuration();
    for (const ParticleBurst& burst : bursts) {
        const float t = std::max(burst.time, 0.0f);
        // The window is half-open: a burst exactly on the border of two spans fires in the later
        // one only, and a burst at or past the cycle's end does not fire.
        if (t >= cycle || t < from || t >= from + span) continue;
        for (int i = 0; i < burst.count; ++i) Spawn(ageAt(t - from), frame);
    }
    // An infinite rate would make every wait zero and the loop below endless, so non-finite rates
    // count as no emission.
    const float rate = std::isfinite(rateOverTime) ? std::max(rateOverTime, 0.0f) : 0.0f;
    if (rate <= 0) return;
    float at = 0;
    for (;;) {
        // At rate 10 with a debt of 0.4 the next birth is 0.06 s away. In a span of 0.1 s that
        // gives one birth, and the 0.04 s left over store a debt of 0.4 again.
        const float wait = (1.0f - emitDebt_) / rate;
        if (at + wait >= span) break;
        at += wait;
        emitDebt_ = 0;
        Spawn(ageAt(at), frame);
    }
    emitDebt_ += (span - at) * rate;
}

void ParticleSystem::Spawn(float age, const Frame& frame) {
    Engine& engine = GetEngine();
    // Every birth draws the same values in the same order, so a seed replays exactly.
    const float lifetime = engine.RandomRange(startLifetime.min, startLifetime.max);
    const float speed = engine.RandomRange(startSpeed.min, startSpeed.max);
    const float size = engine.RandomRange(startSize.min, startSize.max);
    const Birth birth = SampleShape(shape, engine);
    // Tested after the draws, so a dropped birth uses up the same random numbers as a kept one. A
    // particle whose life would end within this step is dropped too.
    if (static_cast<int>(particles_.size()) >= maxParticles || age >= lifetime) return;

    Particle p;
    p.position = Scale(birth.position, frame.shapeScale);
    p.velocity = birth.direction * speed;
    if (simulationSpace == SimulationSpace::World) {
        p.position = frame.position + frame.rotation.Rotate(p.position);
        p.velocity = frame.rotation.Rotate(p.velocity);
    }
    p.lifetime = lifetime;
    p.startSize = std::max(size, 0.0f);
    p.startColor = startColor;
    p.age = age;
    // Velocity first, then position, the same order as in AgeAndMove.
    p.velocity += frame.gravity * age;
    p.position += p.velocity * age;
    particles_.push_back(p);
}

}  // namespace engine

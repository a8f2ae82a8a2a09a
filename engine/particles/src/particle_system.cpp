/*
 * Holds the play state and runs the simulation step. Play and OnEnable only raise flags, which the
 * next Simulate resolves before it does anything else. A step then ages and moves the live
 * particles, emits new ones, recomputes sizes and colours, and reports hits. Emission follows
 * movement because newborns already carry their share of the step and would otherwise be moved
 * twice.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_collision_reports.h"
#include "engine/particles/src/frame.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Absolute values keep a mirrored object from shrinking or flipping its particles: scales 2 and -4
// give 3.
float MeanXY(Vec3 scale) { return (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f; }

}  // namespace

ParticleSystem::Frame ParticleSystem::TakeFrame() const {
    const Object& owner = Owner();
    Frame frame;
    frame.position = owner.Position();
    frame.rotation = owner.Rotation();
    const Vec3 world = owner.WorldScale();
    const Vec3 local = owner.LocalScale();
    switch (scalingMode) {
        case ScalingMode::Hierarchy:
            frame.shapeScale = world;
            frame.sizeScale = MeanXY(world);
            break;
        case ScalingMode::Local:
            frame.shapeScale = local;
            frame.sizeScale = MeanXY(local);
            break;
        case ScalingMode::Shape:
            frame.shapeScale = world;
            frame.sizeScale = 1;
            break;
    }
    const Vec3 gravity{0, -9.81f * gravityModifier, 0};
    // Local particles are turned by the object's rotation when placed in the world, so gravity is
    // turned the other way first. For an object rotated 90 degrees counter-clockwise it points
    // along local -x, which is world down.
    frame.gravity = simulationSpace == SimulationSpace::World ? gravity : frame.rotation.Inverse().Rotate(gravity);
    return frame;
}

void ParticleSystem::Play() {
    awakePending_ = false;
    stopped_ = false;
    if (playing_) return;
    playing_ = true;
    restartPending_ = true;
}

void ParticleSystem::Stop(ParticleStopMode mode) {
    // Without this, a Stop() made before the first step would be undone there by playOnAwake.
    awakePending_ = false;
    playing_ = false;
    restartPending_ = false;
    stopped_ = true;
    if (mode == ParticleStopMode::Clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) particles_.reserve(static_cast<size_t>(maxParticles));
    const Frame frame = TakeFrame();
    for (int i = 0; i < count; ++i) Spawn(0, frame);
    // Gives the newborns a size and colour at once, since they may be drawn before the next step.
    UpdateLooks(frame);
}

void ParticleSystem::ResolvePendingPlay() {
    if (awakePending_) {
        awakePending_ = false;
        // Play() raises restartPending_, so the block below sets up the timeline in this same
        // call.
        if (playOnAwake) Play();
    }
    if (restartPending_) {
        restartPending_ = false;
        delayLeft_ = std::max(startDelay, 0.0f);
        cycleTime_ = 0;
        emitDebt_ = 0;
    }
}

void ParticleSystem::Simulate(float seconds) {
    ResolvePendingPlay();
    // Written as a negation so that NaN is refused too. A zero step still resolves a pending play
    // above, but leaves the particles and the last hits as they were.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    if (!playing_ && particles_.empty()) return;
    const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);  // only when the setting grows
    // When maxParticles was lowered, this cuts from the back, so the youngest particles go.
    if (particles_.size() > cap) particles_.resize(cap);

    const Frame frame = TakeFrame();
    AgeAndMove(seconds, frame);
    if (playing_) RunTimeline(seconds, frame);
    UpdateLooks(frame);
    // Last: a receiver may stop, clear or destroy this system.
    ReportParticleCollisions(*this);
}

void ParticleSystem::AgeAndMove(float seconds, const Frame& frame) {
    hits_.clear();
    // MoveColliding casts from the stored position as a world point, which holds only in world
    // space.
    const bool colliding = collision.enabled && simulationSpace == SimulationSpace::World;
    // Compacting in place keeps the birth order, which is the draw order.
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity += frame.gravity * seconds;
        if (colliding) {
            if (!MoveColliding(p, seconds))
                continue;
        } else {
            p.position += p.velocity * seconds;
        }
        // kept never passes the particle being read, so no unread one is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleSystem::UpdateLooks(const Frame& frame) {
    for (Particle& p : particles_) {
        const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // Computed from the start values each step, so the curve does not compound and a change of
        // the object's scale reaches living particles.
        p.size = p.startSize * frame.sizeScale * sizeOverLifetime.Evaluate(life);
        p.color = Multiply(p.startColor, colorOverLifetime.Evaluate(life));
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    const Object& owner = Owner();
    return owner.Position() + owner.Rotation().Rotate(particle.position);
}

void ParticleSystem::OnCreate() { particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }

void ParticleSystem::OnEnable() {
    // A system still playing carries on where it was. A one-shot that ran out by itself is neither
    // playing nor stopped, so activation plays it again.
    if (!playing_ && !stopped_)
        awakePending_ = true;
}

void ParticleSystem::OnFrame() {
    const Clock& clock = GetEngine().Time();
    Simulate(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

std::unique_ptr<Component> ParticleSystem::CloneFor(Object&) const {
    std::unique_ptr<ParticleSystem> copy(new ParticleSystem(*this));
    // Settings only: the copy starts its own life, empty and waiting for its activation.
    copy->particles_.clear();
    copy->hits_.clear();
    copy->playing_ = false;
    copy->awakePending_ = false;
    copy->restartPending_ = false;
    // A copy of a stopped system can therefore still play on its own activation.
    copy->stopped_ = false;
    copy->delayLeft_ = copy->cycleTime_ = copy->emitDebt_ = 0;
    return copy;
}

}  // namespace engine

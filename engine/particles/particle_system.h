#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/particles/particle_settings.h"

namespace engine {

class Collider2D;

/// A particle's hit on a collider during the last simulated step.
struct ParticleHit {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
};

/// An emitter and its particles. Settings are public fields, read live every frame (the game
/// changes rateOverTime while it runs). Simulated in the frame hook with the frame's scaled
/// time (unscaled when useUnscaledTime); drawn by a ParticleRenderer on the same object.
///
/// Timeline after Play(): startDelay, then cycles of `duration` seconds (one when not
/// looping) during which particles are emitted at rateOverTime per second and by bursts.
/// Particles born inside a frame are aged by the rest of that frame, so lifetimes and counts
/// do not depend on the frame rate. Random values come from the engine's seeded source, so a
/// run is repeatable for a seed. Storage is reserved for maxParticles: births beyond it are
/// dropped and a steady frame allocates nothing.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;

    // Main
    float duration = 5;          ///< seconds of one cycle (at least 0.05)
    bool looping = true;
    float startDelay = 0;        ///< seconds between Play() and the first emission
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};    ///< world units per second, along the shape's direction
    FloatRange startSize{1};     ///< world units, before scaling
    Color startColor = Color::White();
    float gravityModifier = 0;   ///< multiplies 9.81 units/s^2 downwards (world -y)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ScalingMode scalingMode = ScalingMode::Hierarchy;
    int maxParticles = 1000;
    /// Plays when the object becomes active (unless Play or Stop was called before its
    /// first frame), so settings made right after AddComponent still count.
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Emission and shape
    float rateOverTime = 10;  ///< particles per second; changeable while playing
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    ParticleCollision collision;

    // Over the particle's life
    SizeCurve sizeOverLifetime;
    ColorGradient colorOverLifetime;

    // Sound for the audio module: a clip started by Play() when playSoundOnPlay
    std::string audioClipPath;
    bool playSoundOnPlay = false;

    /// Starts the timeline from its beginning (start delay included); live particles stay.
    /// No effect while already playing.
    void Play();
    /// Nothing more is emitted (rate, pending and looping bursts alike) until Play(): a later
    /// activation of the object does not replay a stopped system.
    void Stop(ParticleStopMode mode = ParticleStopMode::LetFinish);
    /// Removes every particle; playing goes on.
    void Clear();
    /// Births `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);
    /// Advances the simulation by `seconds` now (the frame hook does this every frame).
    void Simulate(float seconds);

    /// In its start delay or its cycles (a one-shot stops playing after its duration).
    bool IsPlaying() const { return playing_ || (awakePending_ && playOnAwake); }
    /// Playing or with particles left.
    bool IsAlive() const { return IsPlaying() || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Oldest first (drawn first).
    std::span<const Particle> Particles() const { return particles_; }
    /// Seconds into the current cycle (0 during the start delay).
    float CycleTime() const { return cycleTime_; }
    /// Where a particle is in the world now.
    Vec3 WorldPosition(const Particle& particle) const;
    /// The collisions of the last simulated step, in particle order (empty without collision);
    /// each step also hands them to the ParticleCollisionReceivers they concern.
    std::span<const ParticleHit> Hits() const { return hits_; }

    std::unique_ptr<Component> CloneFor(Object& newOwner) const override;

protected:
    ParticleSystem(const ParticleSystem&) = default;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Frame;  // the object's transform and scales, taken once per step

    Frame TakeFrame() const;
    void ResolvePendingPlay();
    void AgeAndMove(float seconds, const Frame& frame);
    /// Moves `p` by `seconds` of its velocity, stopped by the colliders; false when a hit ends it.
    bool MoveColliding(Particle& p, float seconds);
    void RunTimeline(float seconds, const Frame& frame);
    void EmitSpan(float from, float span, float frameOffset, float frameSeconds, const Frame& frame);
    void Spawn(float age, const Frame& frame);
    void UpdateLooks(const Frame& frame);
    float EffectiveDuration() const;

    std::vector<Particle> particles_;
    std::vector<ParticleHit> hits_;
    bool playing_ = false;
    bool awakePending_ = false;    // playOnAwake is decided at the first step
    bool restartPending_ = false;  // the timeline restarts at the next step, reading the settings then
    bool stopped_ = false;         // Stop() was called and no Play() since: activation does not replay
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fraction of a particle owed by rateOverTime
};

}  // namespace engine

#pragma once

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"

namespace engine {

/// Hears the collisions of particle systems: put it on a system's object to hear every hit of
/// that system's particles, or on a collider's object to hear the particles that hit it. Each
/// hit reaches each receiver once per simulated step, after the particles have moved, in
/// particle order (systems on the first side, then colliders'). Enabled receivers only.
class ParticleCollisionReceiver : public Component {
public:
    /// `system` is the emitter whose particle hit `hit.collider` during the last step.
    virtual void OnParticleCollision(ParticleSystem& system, const ParticleHit& hit) = 0;
};

/// Hands the system's hits of its last step to the receivers (see above); a receiver may
/// destroy objects or stop the system while it is called.
void ReportParticleCollisions(ParticleSystem& system);

}  // namespace engine

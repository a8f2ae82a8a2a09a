#include "engine/particles/particle_collision_reports.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

namespace engine {

namespace {

void Deliver(const Object& object, ParticleSystem& system, const ParticleHit& hit) {
    // Collected first: a receiver may add or remove components while it is called.
    std::vector<Ref<ParticleCollisionReceiver>> receivers;
    for (ParticleCollisionReceiver* receiver : object.GetComponents<ParticleCollisionReceiver>())
        receivers.emplace_back(receiver);
    for (const Ref<ParticleCollisionReceiver>& receiver : receivers)
        if (receiver && receiver->IsActiveAndEnabled())
            receiver->OnParticleCollision(system, hit);
}

}  // namespace

void ReportParticleCollisions(ParticleSystem& system) {
    if (system.Hits().empty())
        return;
    // A copy: a receiver that stops or clears the system must not pull the list from under us.
    const std::vector<ParticleHit> hits(system.Hits().begin(), system.Hits().end());
    Ref<ParticleSystem> self(&system);
    const Ref<Object> owner(&system.Owner());
    for (const ParticleHit& hit : hits) {
        if (!self)
            return;
        if (owner)
            Deliver(*owner, *self, hit);
        if (self && hit.collider)
            Deliver(hit.collider->Owner(), *self, hit);
    }
}

}  // namespace engine

/*
 * Moves one particle through a step against the 2D physics world, by a ray cast along its XY path.
 * The result tells AgeAndMove whether the particle survives its hit.
 */
#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Lifts a landed particle off the surface, so its next cast starts outside the collider.
constexpr float kSkin = 0.002f;

}  // namespace

bool ParticleSystem::MoveColliding(Particle& p, float seconds) {
    const Vec2 from = p.position.XY();
    const Vec2 move = p.velocity.XY() * seconds;
    const float length = move.Length();
    // Leaves before the division by length below, which needs a non-zero move.
    if (length <= 0)
        return true;
    PhysicsWorld& world = PhysicsWorld::Get(GetEngine());
    const RaycastHit2D hit = world.Raycast(from, move / length, length, collision.collidesWith);
    if (!hit) {
        p.position += p.velocity * seconds;
        return true;
    }
    hits_.push_back({hit.collider, hit.point, hit.normal});
    const Vec2 v = p.velocity.XY();
    const float into = v.x * hit.normal.x + v.y * hit.normal.y;  // negative: towards the surface
    const Vec2 along = v - hit.normal * into;
    // Velocity (3, -4) on a floor with normal (0, 1) and bounce 0.5 gives into = -4, along = (3,
    // 0) and out = (3, 2).
    const Vec2 out = along - hit.normal * (into * std::max(collision.bounce, 0.0f));
    p.velocity = {out.x, out.y, p.velocity.z};
    p.position = {hit.point.x + hit.normal.x * kSkin, hit.point.y + hit.normal.y * kSkin, p.position.z};
    p.age += std::clamp(collision.lifetimeLoss, 0.0f, 1.0f) * p.lifetime;
    return p.age < p.lifetime;
}

}  // namespace engine

/*
 * Keeps a rigid body's settings in fields and forwards them to a Box2D body while the component is
 * registered with a PhysicsWorld. Without a body, setters only store their values and velocity
 * getters return the stored ones; registration then creates the body from them. OnEnable
 * registers, and OnDisable saves the velocities before it unregisters, so motion survives a
 * disable and enable. Angular velocity is in degrees here and in radians inside Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/src/world_impl.h"

namespace engine {

// Velocities are read through the getters because the simulation changes them on the body, not in
// the pending fields. The source's body and world are not taken over.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o), type_(o.type_), gravityScale_(o.gravityScale_), linearDamping_(o.linearDamping_),
      angularDamping_(o.angularDamping_), mass_(o.mass_), constraints_(o.constraints_),
      collisionDetection_(o.collisionDetection_), pendingVelocity_(o.Velocity()),
      pendingAngularVelocity_(o.AngularVelocity()) {}

// Unregister clears world_, so this does nothing if OnDisable or OnDestroy already ran it.
Rigidbody2D::~Rigidbody2D() {
    if (world_ != nullptr) world_->Unregister(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get(GetEngine()).Register(*this); }

void Rigidbody2D::OnDisable() {
    if (world_ == nullptr) return;
    // Must be read before Unregister, which clears body_.
    pendingVelocity_ = Velocity();
    pendingAngularVelocity_ = AngularVelocity();
    world_->Unregister(*this);
}

void Rigidbody2D::OnDestroy() {
    if (world_ != nullptr) world_->Unregister(*this);
}

// Pushes the stored settings except mass and velocities; Register sets the velocities itself.
void Rigidbody2D::ApplySettings() {
    if (body_ == nullptr) return;
    body_->SetType(ToB2(type_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
    body_->SetFixedRotation(HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation));
    body_->SetBullet(collisionDetection_ == CollisionDetection2D::Continuous);
    body_->SetAwake(true);
}

void Rigidbody2D::SetType(BodyType type) {
    type_ = type;
    if (body_ == nullptr) return;
    body_->SetType(ToB2(type));
    // Changing the type makes Box2D recompute the mass from the fixtures, so the chosen mass is
    // applied again.
    SetMass(mass_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) body_->SetGravityScale(scale);
}

Vec2 Rigidbody2D::Velocity() const {
    if (body_ == nullptr) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    pendingVelocity_ = velocity;
    if (body_ != nullptr) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::ClampVelocity(float maxSpeed) {
    const Vec2 v = Velocity();
    const float speed = v.Length();
    maxSpeed = std::max(0.0f, maxSpeed);
    // The limit is at least 0 here, so speed is above zero and the division is defined. Velocity
    // (3,4) with limit 2 is scaled by 2/5 to (1.2,1.6).
    if (speed > maxSpeed) SetVelocity(v * (maxSpeed / speed));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ == nullptr ? pendingAngularVelocity_ : body_->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// A force acts over the next step, while an impulse changes the velocity at once. Without a body
// the call is dropped, not stored for later.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter({force.x, force.y}, true);
    else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode2D::Force) body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    else body_->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (body_ == nullptr) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = std::max(0.0f, damping);
    if (body_ != nullptr) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = std::max(0.0f, damping);
    if (body_ != nullptr) body_->SetAngularDamping(angularDamping_);
}

float Rigidbody2D::Mass() const {
    // Box2D reports zero mass for static and kinematic bodies, so the configured value is returned
    // instead.
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return mass_;
    return body_->GetMass();
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(0.0f, mass);
    if (body_ == nullptr) return;
    // Zero, or a negative value clamped to it, means the mass follows from the fixtures.
    if (mass_ <= 0) {
        body_->ResetMassData();
        return;
    }
    b2MassData data;
    // Resetting first gives the values derived from the shapes, so the scaling below does not
    // build on an earlier SetMass.
    body_->ResetMassData();
    body_->GetMassData(&data);
    if (body_->GetType() != b2_dynamicBody) return;
    // Inertia grows in step with mass: a derived mass of 2 with inertia 0.5, set to 6, gets 1.5.
    // If the shapes give no mass, a tenth of the new mass is used.
    data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : mass_ * 0.1f;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (body_ == nullptr) return;
    body_->SetFixedRotation(HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation));
    SetMass(mass_);  // fixed rotation resets the mass data
    body_->SetAwake(true);
}

// Changes only the rotation bit; the other constraints stay as they are.
void Rigidbody2D::SetFixedRotation(bool fixed) {
    const auto rot = static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    const auto bits = static_cast<uint8_t>(constraints_);
    SetConstraints(static_cast<RigidbodyConstraints2D>(fixed ? (bits | rot) : (bits & ~rot)));
}

void Rigidbody2D::SetCollisionDetection(CollisionDetection2D mode) {
    collisionDetection_ = mode;
    // A bullet body is also swept against other moving bodies, so it does not tunnel through them.
    if (body_ != nullptr) body_->SetBullet(mode == CollisionDetection2D::Continuous);
}

Vec2 Rigidbody2D::Position() const { return Owner().Position().XY(); }

// Moves the object, keeping its z, and leaves the body alone; the physics sync picks the new
// transform up later.
void Rigidbody2D::SetPosition(Vec2 position) {
    const Vec3 p = Owner().Position();
    Owner().SetPosition({position.x, position.y, p.z});
}

}  // namespace engine

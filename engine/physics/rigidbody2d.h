#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {
class PhysicsWorld;
}

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetection2D { Discrete, Continuous };

/// Bit flags of Rigidbody2D::SetConstraints.
enum class RigidbodyConstraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

/// A Box2D body for its object. Dynamic bodies write their pose back to the transform after each
/// step; any body whose transform the game changed is moved there before the next step (a
/// teleport). Settings made while the component is disabled apply when it is enabled.
/// Velocities are world units per second, angles degrees.
class Rigidbody2D final : public Component {
public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
    ~Rigidbody2D() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Shortens the current velocity to at most maxSpeed.
    void ClampVelocity(float maxSpeed);
    float AngularVelocity() const;  ///< degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    /// Force (per second, applied over the next step) or impulse at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    /// Mass from the colliders' density until SetMass sets one (<= 0 goes back to density).
    float Mass() const;
    void SetMass(float mass);

    RigidbodyConstraints2D Constraints() const { return constraints_; }
    /// Freezes position axes and/or rotation; None clears them (also at run time).
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool FixedRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFixedRotation(bool fixed);
    CollisionDetection2D CollisionDetection() const { return collisionDetection_; }
    /// Continuous: swept against every body, for fast movers (Box2D bullets).
    void SetCollisionDetection(CollisionDetection2D mode);

    /// The world position of the body (the object's while no body exists).
    Vec2 Position() const;
    /// Moves the body (and object) now, as a teleport.
    void SetPosition(Vec2 position);

    /// Copies settings and the current velocity; the copy gets its own body when enabled.
    Rigidbody2D(const Rigidbody2D& o);
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Rigidbody2D>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplySettings();

    BodyType type_;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float mass_ = 0;  // 0: from density
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetection2D collisionDetection_ = CollisionDetection2D::Discrete;
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    b2Body* body_ = nullptr;         // while registered
    PhysicsWorld* world_ = nullptr;  // while registered
};

}  // namespace engine

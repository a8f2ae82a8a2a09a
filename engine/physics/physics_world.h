#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Engine;
class Rigidbody2D;

/// Every layer (the object's layer, 0..31).
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit2D {
    Ref<Collider2D> collider;  ///< empty: nothing hit
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

/// The engine's 2D physics service on Box2D 2.4. Install() hangs it on the engine and registers
/// it on FramePhase::PhysicsStep; each step (the clock's fixed step, 0.02 s by default) it
///  1. drops colliders that were disabled or destroyed (their pairs end with Exit),
///  2. moves bodies to transforms the game changed and rebuilds shapes whose size or scale changed,
///  3. steps Box2D, writes dynamic and kinematic poses back to their transforms,
///  4. finds every touching pair with its own overlap pass over the broad phase (so shapes moved
///     by transform touch static and kinematic ones), and calls Enter, Stay and Exit hooks.
/// A pair reports when the layer matrix allows it and at least one side is not static.
class PhysicsWorld {
public:
    /// The engine's physics service, installed on first use.
    static PhysicsWorld& Get(Engine& engine);
    /// Creates the service if missing; registers the step system once.
    static PhysicsWorld& Install(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    /// Whether objects on layers a and b collide and report contacts (default: all pairs).
    bool LayerCollision(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);

    /// One fixed step of `seconds` (what the frame system does); not from inside a contact hook.
    void Step(float seconds);
    /// Brings bodies and shapes up to date with transforms without stepping (queries do this).
    void SyncTransforms();

    /// The first (in registration order) enabled collider containing the point, on a layer of the mask.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    /// Enabled colliders overlapping the circle, in registration order.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    /// The nearest collider hit by the ray within `distance` (triggers included).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers);

    /// Pairs touching after the last step (for diagnostics and tests).
    int TouchingPairCount() const;

    // For Collider2D and Rigidbody2D (not for game code).
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void ColliderSettingsChanged(Collider2D& collider);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

struct ColliderRecord {
    Collider2D* collider = nullptr;  // valid while registered: colliders unregister before their memory goes
    uint64_t order = 0;              // registration order: deterministic iteration and pair keys
    Ref<Collider2D> ref;
    Ref<Object> object;
    b2Body* ownBody = nullptr;  // when not on a Rigidbody2D's body
    Rigidbody2D* rigidbody = nullptr;
    bool underBody = false;  // an ancestor has a rigidbody: moves as a kinematic shape
    std::vector<b2Fixture*> fixtures;
    std::vector<detail::ShapePart> parts;
    uint32_t builtVersion = 0;
    Vec2 builtScale;
    int layer = 0;
    Vec2 lastPos;
    float lastAngle = 0;
};

struct BodyRecord {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    Vec2 lastPos;
    float lastAngle = 0;
    Vec2 preStepPos;
    bool driven = false;  // moved by transform this step (kinematic)
    Vec2 targetPos;
    float targetAngle = 0;
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
};

struct PairState {
    uint64_t orderA = 0, orderB = 0;
    Ref<Collider2D> a, b;
    Ref<Object> objectA, objectB;
    int layerA = 0, layerB = 0;
    bool trigger = false;
    Vec2 point, normal;  // normal from b towards a
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    PairState pair;
};

using PairKey = std::pair<uint64_t, uint64_t>;

class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorld::Impl& impl_;
};

/// Solid contacts that began during a step, as Box2D saw them; a bounce can separate such a pair
/// again before the step ends, so the scan after the step would not see it.
class StepHits final : public b2ContactListener {
public:
    struct Hit {
        uint64_t orderA = 0, orderB = 0;  // the fixtures' colliders, as Box2D paired them
        Vec2 point, normal;               // normal from A towards B
    };
    void BeginContact(b2Contact* contact) override;
    std::vector<Hit> hits;
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e);

    Engine& engine;
    std::unique_ptr<b2World> world;
    LayerFilter filter;
    StepHits stepHits;
    uint32_t matrix[32];
    uint64_t nextOrder = 1;
    std::map<uint64_t, std::unique_ptr<ColliderRecord>> colliders;
    std::unordered_map<const Collider2D*, ColliderRecord*> colliderIndex;
    std::map<uint64_t, std::unique_ptr<BodyRecord>> bodies;
    std::unordered_map<const Rigidbody2D*, BodyRecord*> bodyIndex;
    std::map<PairKey, PairState> pairs;
    std::vector<ContactEvent> pendingExits;
    bool stepping = false;
    bool warnedLayer = false;

    int LayerOf(const Object& object);
    bool Collide(int a, int b) const { return ((matrix[a] >> b) & 1u) != 0; }

    // bodies.cpp
    /// stepSeconds > 0: a step follows (kinematic bodies are driven to their transforms).
    void Sync(float stepSeconds = 0);
    void DropInactive();
    void SyncBodies(float stepSeconds);
    void SyncColliders();
    void SyncCollider(ColliderRecord& r);
    void Rebuild(ColliderRecord& r);
    void DestroyFixtures(ColliderRecord& r);
    void ApplyMass(BodyRecord& b);
    void RemoveCollider(ColliderRecord& r);
    void RemoveBody(BodyRecord& b);
    void BeforeStep();
    void AfterStep();

    // contacts.cpp
    void FindPairs(std::map<PairKey, PairState>& out);
    /// Adds the solid contacts that began in the step but no longer touch after it.
    void AddBriefHits(std::map<PairKey, PairState>& out);
    void UpdatePairs();
    void EndPairsOf(uint64_t order);
    void Deliver(std::vector<ContactEvent>& events);
    void DeliverPendingExits();
};

b2BodyType ToB2(BodyType type);
/// The pose of an object as Box2D reads it: world position and z angle (degrees).
void ReadPose(const Object& object, Vec2& pos, float& angleDeg);
bool PoseChanged(Vec2 a, float angleA, Vec2 b, float angleB);

}  // namespace engine

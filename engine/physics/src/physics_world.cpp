/*
 * Wraps a Box2D world: it registers colliders and bodies, runs the fixed step and answers overlap
 * and ray queries. Install hangs one PhysicsWorld on the engine, with a system that calls Step in
 * the physics phase. Registered components are held in records keyed by one rising order number,
 * which makes iteration and overlap results follow registration order. Queries sync transforms
 * before asking Box2D, so they need no step after an object has moved.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/src/world_impl.h"

namespace engine {

PhysicsWorld::Impl::Impl(Engine& e)
    : engine(e), world(std::make_unique<b2World>(b2Vec2(0, -9.81f))), filter(*this) {
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
    // Box2D keeps these bare pointers, so both objects are members of Impl and keep their address.
    world->SetContactFilter(&filter);
    world->SetContactListener(&stepHits);
    // Bodies moved by transform do not wake sleepers on their own; keeping everyone awake
    // costs little at our body counts and keeps behaviour plain.
    world->SetAllowSleeping(false);
}

// The result is used as a shift count and as an index into the 32-row matrix, so a layer out of
// range becomes 0. Only the first such object per world is logged.
int PhysicsWorld::Impl::LayerOf(const Object& object) {
    const int layer = object.Layer();
    if (layer >= 0 && layer < 32)
        return layer;
    if (!warnedLayer) {
        warnedLayer = true;
        LogError("physics: layer " + std::to_string(layer) + " of '" + object.Name() +
                 "' is outside 0..31; using 0");
    }
    return 0;
}

// Fixtures without a record collide with everything. Looking up one direction is enough because
// SetLayerCollision writes both.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ra = reinterpret_cast<ColliderRecord*>(a->GetUserData().pointer);
    auto* rb = reinterpret_cast<ColliderRecord*>(b->GetUserData().pointer);
    if (ra == nullptr || rb == nullptr)
        return true;
    return impl_.Collide(ra->layer, rb->layer);
}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    if (auto* existing = engine.FindService<PhysicsWorld>())
        return *existing;
    PhysicsWorld& world = engine.SetService(std::make_unique<PhysicsWorld>(engine));
    // The service is looked up on each run instead of captured, so the system does nothing once
    // the world is gone.
    engine.AddSystem(FramePhase::PhysicsStep, [](Engine& e) {
        if (auto* w = e.FindService<PhysicsWorld>())
            w->Step(e.Time().FixedDeltaTime());
    });
    return world;
}

// Creates the world on first use, so a component can register without any earlier setup.
PhysicsWorld& PhysicsWorld::Get(Engine& engine) {
    return Install(engine);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the service (engine teardown) must not call back into it.
    for (auto& [order, r] : impl_->colliders)
        r->collider->world_ = nullptr;
    // The b2Body objects go away with the world, so body_ is cleared as well; Rigidbody2D then
    // falls back to its stored values.
    for (auto& [order, b] : impl_->bodies) {
        b->rigidbody->world_ = nullptr;
        b->rigidbody->body_ = nullptr;
    }
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = impl_->world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->world->SetGravity({gravity.x, gravity.y});
}

bool PhysicsWorld::LayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return impl_->Collide(a, b);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        LogError("physics: SetLayerCollision layers must be 0..31");
        return;
    }
    // Both halves are written to keep the matrix symmetric: (2, 5, false) clears bit 5 of row 2
    // and bit 2 of row 5.
    auto set = [&](int x, int y) {
        if (collide)
            impl_->matrix[x] |= 1u << y;
        else
            impl_->matrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Box2D does not ask the filter again for contacts it already has, so without Refilter
    // overlapping shapes would keep the old answer.
    for (auto& [order, r] : impl_->colliders)
        for (b2Fixture* f : r->fixtures)
            f->Refilter();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

void PhysicsWorld::Step(float seconds) {
    Impl& m = *impl_;
    // Contact hooks run while this flag is set; a nested step would change the world and the pairs
    // under the outer one.
    if (m.stepping) {
        LogError("physics: Step called from inside a contact hook; ignored");
        return;
    }
    m.stepping = true;
    m.DeliverPendingExits();
    m.Sync(seconds);
    // Exits queued during the sync are handed over before Box2D advances.
    m.DeliverPendingExits();
    m.BeforeStep();
    m.world->Step(seconds, 8, 3);
    m.AfterStep();
    m.SyncColliders();  // shapes under a moved body follow it before the overlap pass
    m.UpdatePairs();
    m.stepping = false;
}

int PhysicsWorld::TouchingPairCount() const {
    return static_cast<int>(impl_->pairs.size());
}

void PhysicsWorld::Register(Collider2D& collider) {
    Impl& m = *impl_;
    if (m.colliderIndex.count(&collider) != 0)
        return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->order = m.nextOrder++;
    record->ref = Ref<Collider2D>(&collider);
    record->object = Ref<Object>(&collider.Owner());
    record->layer = m.LayerOf(collider.Owner());
    m.colliderIndex[&collider] = record.get();
    collider.world_ = this;
    // The reference is taken before the move empties the pointer; the record itself stays put on
    // the heap, so the index entry remains valid too.
    ColliderRecord& r = *record;
    m.colliders[record->order] = std::move(record);
    m.SyncCollider(r);  // shapes exist at once: mass and queries see them before the next step
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    Impl& m = *impl_;
    auto it = m.colliderIndex.find(&collider);
    if (it != m.colliderIndex.end())
        m.RemoveCollider(*it->second);
    collider.world_ = nullptr;
}

void PhysicsWorld::ColliderSettingsChanged(Collider2D& /*collider*/) {
    // Shapes are rebuilt lazily: the next sync compares ShapeVersion().
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
    Impl& m = *impl_;
    if (m.bodyIndex.count(&rb) != 0)
        return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rb;
    ReadPose(rb.Owner(), record->lastPos, record->lastAngle);
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = {record->lastPos.x, record->lastPos.y};
    def.angle = record->lastAngle * kDegToRad;
    record->body = m.world->CreateBody(&def);
    // Must come before ApplySettings, which returns at once while body_ is null.
    rb.body_ = record->body;
    rb.world_ = this;
    rb.ApplySettings();
    // Starts the body with the velocities stored while it had none; the angular one is in degrees.
    record->body->SetLinearVelocity({rb.pendingVelocity_.x, rb.pendingVelocity_.y});
    record->body->SetAngularVelocity(rb.pendingAngularVelocity_ * kDegToRad);
    m.bodyIndex[&rb] = record.get();
    const uint64_t key = m.nextOrder++;
    m.bodies[key] = std::move(record);
    // Colliders may register before their body, so those on the same object are synced again now
    // that it exists. Colliders on child objects are not matched here.
    for (auto& [order, r] : m.colliders)
        if (&r->collider->Owner() == &rb.Owner())
            m.SyncCollider(*r);
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    Impl& m = *impl_;
    auto it = m.bodyIndex.find(&rb);
    if (it != m.bodyIndex.end())
        m.RemoveBody(*it->second);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
}

namespace {

bool InMask(uint32_t mask, int layer) {
    return ((mask >> layer) & 1u) != 0;
}

// Collects broad-phase candidates only: their boxes overlap the query, but their shapes may not. A
// collider with several fixtures can be reported more than once.
class AabbCollector final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        auto* r = reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
        if (r != nullptr)
            found.push_back(r);
        return true;
    }
    std::vector<ColliderRecord*> found;

    // Orders are unique per record, so sorting puts duplicates side by side, as std::unique needs:
    // orders 7, 3, 7 become 3, 7.
    void SortUnique() {
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    impl_->Sync();
    AabbCollector query;
    b2AABB box;
    // The tiny box only finds candidates; the collider's own OverlapPoint decides.
    box.lowerBound = {point.x - 0.001f, point.y - 0.001f};
    box.upperBound = {point.x + 0.001f, point.y + 0.001f};
    impl_->world->QueryAABB(&query, box);
    query.SortUnique();
    std::vector<Collider2D*> out;
    for (ColliderRecord* r : query.found)
        if (InMask(layerMask, r->layer) && r->collider->OverlapPoint(point))
            out.push_back(r->collider);
    return out;
}

// Picks the earliest registered match, not the nearest or topmost.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    impl_->Sync();
    std::vector<Collider2D*> out;
    // Written as a negation so that NaN is refused along with negative radii; zero is allowed.
    if (!(radius >= 0))
        return out;
    AabbCollector query;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    impl_->world->QueryAABB(&query, box);
    query.SortUnique();
    b2CircleShape probe;
    probe.m_radius = radius;
    b2DistanceProxy probeProxy;
    // The proxy points into probe, so probe must outlive the loop.
    probeProxy.Set(&probe, 0);
    b2Transform probeXf;
    probeXf.Set({center.x, center.y}, 0);
    for (ColliderRecord* r : query.found) {
        if (!InMask(layerMask, r->layer))
            continue;
        for (b2Fixture* f : r->fixtures) {
            b2DistanceInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB = probeProxy;
            in.transformA = f->GetBody()->GetTransform();
            in.transformB = probeXf;
            // Without radii Box2D measures between the bare shapes, which leaves out the thin skin
            // of polygons. Real circle radii are added back below: a circle of radius 0.5 centred
            // 1.4 away is hit by a query of radius 1, since 1.4 <= 1.5.
            in.useRadii = false;
            b2SimplexCache cache;
            // Tells b2Distance that there is no earlier simplex to start from.
            cache.count = 0;
            b2DistanceOutput result;
            b2Distance(&result, &cache, &in);
            const float own = f->GetShape()->GetType() == b2Shape::e_circle ? f->GetShape()->m_radius : 0.0f;
            if (result.distance <= radius + own) {
                out.push_back(r->collider);
                // One touching fixture is enough; going on could list the collider twice.
                break;
            }
        }
    }
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    impl_->Sync();
    RaycastHit2D hit;
    const float len = direction.Length();
    // An infinite distance would give an end point that is not finite, so it returns an empty hit,
    // as do NaN, a zero direction and a distance of zero or less.
    if (len <= 1e-6f || !(distance > 0) || !std::isfinite(distance))
        return hit;
    const Vec2 dir = direction / len;
    const Vec2 end = origin + dir * distance;

    class Closest final : public b2RayCastCallback {
    public:
        explicit Closest(uint32_t m) : mask(m) {}
        // Box2D reports fixtures in no fixed order. Returning -1 skips one, while returning the
        // fraction shortens the ray to this hit, so later reports can only be nearer and the last
        // one stored is the closest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            auto* r = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
            if (r == nullptr || !InMask(mask, r->layer))
                return -1;
            best = r;
            point = {p.x, p.y};
            normal = {n.x, n.y};
            bestFraction = fraction;
            return fraction;
        }
        uint32_t mask;
        ColliderRecord* best = nullptr;
        Vec2 point, normal;
        float bestFraction = 1;
    } callback(layerMask);
    impl_->world->RayCast(&callback, {origin.x, origin.y}, {end.x, end.y});
    if (callback.best != nullptr) {
        hit.collider = callback.best->collider;
        hit.point = callback.point;
        hit.normal = callback.normal;
        // The direction has unit length, so the fraction scales directly: 0.25 of a distance of 10
        // is 2.5.
        hit.distance = callback.bestFraction * distance;
    }
    return hit;
}

}  // namespace engine

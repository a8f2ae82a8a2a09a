/*
 * Keeps Box2D bodies and fixtures in step with object transforms, in both directions. Before a
 * step, Sync drops inactive records, moves bodies whose transform changed and rebuilds stale
 * collider shapes; BeforeStep and AfterStep then bracket the solver, enforcing frozen axes and
 * copying poses back. A collider's fixtures go on the rigidbody of its own object, or else on a
 * body of its own, kinematic under a parent rigidbody and static otherwise. The lastPos and
 * lastAngle in the records hold the pose both sides last agreed on, which is how a move made by
 * the game is told from one made by the solver.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/src/world_impl.h"

namespace engine {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

void ReadPose(const Object& object, Vec2& pos, float& angleDeg) {
    pos = object.Position().XY();
    angleDeg = object.Euler().z;
}

// The tolerances are 1e-6 units and 1e-4 degrees, so a shift of 5e-7 is ignored and one of 2e-6
// counts. Beyond 16 units neighbouring floats are further apart than 1e-6, so there any difference
// in position counts as a move.
bool PoseChanged(Vec2 a, float angleA, Vec2 b, float angleB) {
    return std::fabs(a.x - b.x) > 1e-6f || std::fabs(a.y - b.y) > 1e-6f ||
           std::fabs(DeltaAngle(angleA, angleB)) > 1e-4f;
}

namespace {

// Walks up from the collider's parent: a rigidbody there carries this collider along.
bool HasBodyAbove(const Object& object) {
    // Starts at the parent, since a rigidbody on the object itself is found by AttachedRigidbody.
    // Inactive ones are passed over and the walk goes on.
    for (const Object* o = object.Parent(); o != nullptr; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb != nullptr && rb->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

// The order matters: inactive records must go before the other passes read them, and RemoveBody
// leaves colliders without fixtures that SyncColliders then builds anew. With stepSeconds at 0,
// kinematic bodies are teleported rather than driven.
void PhysicsWorld::Impl::Sync(float stepSeconds) {
    DropInactive();
    SyncBodies(stepSeconds);
    SyncColliders();
}

void PhysicsWorld::Impl::DropInactive() {
    // A collider destroyed or deactivated during a contact hook of an earlier step this frame
    // has not run its disable hook yet; end its pairs now.
    std::vector<ColliderRecord*> dead;
    // Collected first, because RemoveCollider erases from the map being walked.
    for (auto& [order, r] : colliders)
        if (!r->collider->IsActiveAndEnabled()) dead.push_back(r.get());
    for (ColliderRecord* r : dead) {
        // Cleared so that the component's own late disable or destroy hook finds nothing to
        // unregister.
        r->collider->world_ = nullptr;
        RemoveCollider(*r);
    }
    std::vector<BodyRecord*> deadBodies;
    for (auto& [order, b] : bodies)
        if (!b->rigidbody->IsActiveAndEnabled()) deadBodies.push_back(b.get());
    for (BodyRecord* b : deadBodies) {
        b->rigidbody->world_ = nullptr;
        b->rigidbody->body_ = nullptr;
        RemoveBody(*b);
    }
}

void PhysicsWorld::Impl::SyncBodies(float stepSeconds) {
    for (auto& [order, b] : bodies) {
        Vec2 pos;
        float angle;
        ReadPose(b->rigidbody->Owner(), pos, angle);
        if (!PoseChanged(pos, angle, b->lastPos, b->lastAngle)) continue;
        if (stepSeconds > 0 && b->body->GetType() == b2_kinematicBody) {
            // A kinematic body moved by transform is driven there over the step, so it pushes
            // dynamic bodies instead of jumping into them; its own velocity comes back afterwards.
            b->driven = true;
            // lastPos keeps the old pose here; AfterStep refreshes it once the body has arrived.
            b->targetPos = pos;
            b->targetAngle = angle;
            b->savedVelocity = b->body->GetLinearVelocity();
            b->savedAngularVelocity = b->body->GetAngularVelocity();
            const b2Vec2 p = b->body->GetPosition();
            // The speed that closes the gap in exactly one step: from x = 1 to x = 1.1 in 0.02 s
            // gives 5 units per second.
            b->body->SetLinearVelocity({(pos.x - p.x) / stepSeconds, (pos.y - p.y) / stepSeconds});
            b->body->SetAngularVelocity(DeltaAngle(b->body->GetAngle() * kRadToDeg, angle) * kDegToRad / stepSeconds);
            continue;
        }
        // A teleport: the body keeps its velocity.
        b->body->SetTransform({pos.x, pos.y}, angle * kDegToRad);
        b->lastPos = pos;
        b->lastAngle = angle;
    }
}

void PhysicsWorld::Impl::SyncColliders() {
    for (auto& [order, rp] : colliders) SyncCollider(*rp);
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& r) {
    {
        Collider2D& c = *r.collider;
        Object& owner = c.Owner();
        const int layer = LayerOf(owner);
        Rigidbody2D* rb = c.AttachedRigidbody();
        // An enabled rigidbody without a record here has no b2Body to attach to, so the collider
        // is treated as having none.
        if (rb != nullptr && bodyIndex.count(rb) == 0) rb = nullptr;
        const bool underBody = rb == nullptr && HasBodyAbove(owner);
        const Vec3 s = owner.WorldScale();
        const Vec2 scale{s.x, s.y};
        // The last condition catches a collider with no body to sit on, such as one whose
        // rigidbody was just taken away by RemoveBody.
        const bool rebuild = r.builtVersion != c.ShapeVersion() || rb != r.rigidbody || underBody != r.underBody ||
                             std::fabs(scale.x - r.builtScale.x) > 1e-6f || std::fabs(scale.y - r.builtScale.y) > 1e-6f ||
                             (rb == nullptr && r.ownBody == nullptr);
        const bool relayer = layer != r.layer;
        r.layer = layer;
        if (rebuild) {
            r.rigidbody = rb;
            r.underBody = underBody;
            r.builtScale = scale;
            Rebuild(r);
        } else if (relayer) {
            // Makes Box2D filter existing contacts again, so r.layer must already hold the new
            // layer. Rebuilt fixtures are new and need no such call.
            for (b2Fixture* f : r.fixtures) f->Refilter();
        }
        // Own bodies are teleported after their object and get no velocity, even under a moving
        // parent. If Rebuild has just created the body, lastPos already matches and nothing moves.
        if (r.ownBody != nullptr) {
            Vec2 pos;
            float angle;
            ReadPose(owner, pos, angle);
            if (PoseChanged(pos, angle, r.lastPos, r.lastAngle)) {
                r.ownBody->SetTransform({pos.x, pos.y}, angle * kDegToRad);
                r.lastPos = pos;
                r.lastAngle = angle;
            }
        }
    }
}

void PhysicsWorld::Impl::DestroyFixtures(ColliderRecord& r) {
    // Must run before the body is destroyed: DestroyBody frees its fixtures too, which would leave
    // r.fixtures dangling.
    for (b2Fixture* f : r.fixtures) f->GetBody()->DestroyFixture(f);
    r.fixtures.clear();
}

// Expects SyncCollider to have set rigidbody, underBody and builtScale, which decide the target
// body and the size of the parts.
void PhysicsWorld::Impl::Rebuild(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    DestroyFixtures(r);
    b2Body* target = nullptr;
    if (r.rigidbody != nullptr) {
        if (r.ownBody != nullptr) {
            world->DestroyBody(r.ownBody);
            r.ownBody = nullptr;
        }
        target = r.rigidbody->body_;
    } else {
        const b2BodyType type = r.underBody ? b2_kinematicBody : b2_staticBody;
        if (r.ownBody == nullptr) {
            ReadPose(c.Owner(), r.lastPos, r.lastAngle);
            b2BodyDef def;
            def.type = type;
            def.position = {r.lastPos.x, r.lastPos.y};
            def.angle = r.lastAngle * kDegToRad;
            r.ownBody = world->CreateBody(&def);
        } else if (r.ownBody->GetType() != type) {
            r.ownBody->SetType(type);
        }
        target = r.ownBody;
    }
    r.parts.clear();
    // May add nothing, for instance for a circle of radius 0; the collider then has no fixtures
    // and touches nothing.
    c.BuildParts(r.builtScale, r.parts);
    r.builtVersion = c.ShapeVersion();
    for (const detail::ShapePart& part : r.parts) {
        // Declared outside the switch because def.shape points at one of them until CreateFixture
        // clones it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2FixtureDef def;
        switch (part.kind) {
            case detail::ShapePart::Kind::Circle:
                circle.m_p = {part.center.x, part.center.y};
                circle.m_radius = part.radius;
                def.shape = &circle;
                break;
            case detail::ShapePart::Kind::Polygon: {
                b2Vec2 pts[b2_maxPolygonVertices];
                const size_t n = std::min<size_t>(part.points.size(), b2_maxPolygonVertices);
                for (size_t i = 0; i < n; ++i) pts[i] = {part.points[i].x, part.points[i].y};
                polygon.Set(pts, static_cast<int32>(n));
                def.shape = &polygon;
                break;
            }
            case detail::ShapePart::Kind::Segment:
                edge.SetTwoSided({part.points[0].x, part.points[0].y}, {part.points[1].x, part.points[1].y});
                def.shape = &edge;
                break;
        }
        def.density = c.Density();
        def.friction = c.Friction();
        def.restitution = c.Bounciness();
        def.isSensor = c.IsTrigger();
        // Contact and query code casts this back to the record, so a record must keep its address
        // while its fixtures exist.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        r.fixtures.push_back(target->CreateFixture(&def));
    }
    // at() finds the entry because SyncCollider has already turned down rigidbodies missing from
    // bodyIndex.
    if (r.rigidbody != nullptr) ApplyMass(*bodyIndex.at(r.rigidbody));
}

void PhysicsWorld::Impl::ApplyMass(BodyRecord& b) {
    // New fixtures reset the body's mass from density; a set mass wins again.
    if (b.rigidbody->mass_ > 0) b.rigidbody->SetMass(b.rigidbody->mass_);
}

// EndPairsOf only queues the Exits, so no hook runs in here. The map entry goes last, as the
// fields of r are needed until then; r must not be used afterwards.
void PhysicsWorld::Impl::RemoveCollider(ColliderRecord& r) {
    DestroyFixtures(r);
    if (r.ownBody != nullptr) world->DestroyBody(r.ownBody);
    EndPairsOf(r.order);
    colliderIndex.erase(r.collider);
    colliders.erase(r.order);
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& b) {
    // Its colliders go back to shapes of their own at the next sync.
    for (auto& [order, r] : colliders) {
        if (r->rigidbody != b.rigidbody) continue;
        DestroyFixtures(*r);
        r->rigidbody = nullptr;
        r->builtVersion = 0;
    }
    world->DestroyBody(b.body);
    // Goes first, while b can still be read; erasing from bodies ends the record.
    bodyIndex.erase(b.rigidbody);
    for (auto it = bodies.begin(); it != bodies.end(); ++it)
        if (it->second.get() == &b) {
            bodies.erase(it);
            break;
        }
}

// Has to run after Sync and before the solver: preStepPos is the position AfterStep restores on
// frozen axes, so it must include teleports.
void PhysicsWorld::Impl::BeforeStep() {
    for (auto& [order, b] : bodies) {
        const RigidbodyConstraints2D c = b->rigidbody->constraints_;
        const b2Vec2 p = b->body->GetPosition();
        b->preStepPos = {p.x, p.y};
        if (b->body->GetType() == b2_staticBody) continue;
        b2Vec2 v = b->body->GetLinearVelocity();
        if (HasFlag(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasFlag(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        b->body->SetLinearVelocity(v);
    }
}

void PhysicsWorld::Impl::AfterStep() {
    for (auto& [order, b] : bodies) {
        b2Body* body = b->body;
        if (body->GetType() == b2_staticBody) continue;
        const RigidbodyConstraints2D c = b->rigidbody->constraints_;
        if (b->driven) {
            b->driven = false;
            // Lands exactly on the target, whatever gap rounding or Box2D's cap on motion per step
            // has left.
            body->SetTransform({b->targetPos.x, b->targetPos.y}, b->targetAngle * kDegToRad);
            body->SetLinearVelocity(b->savedVelocity);
            body->SetAngularVelocity(b->savedAngularVelocity);
        }
        b2Vec2 p = body->GetPosition();
        const bool fx = HasFlag(c, RigidbodyConstraints2D::FreezePositionX);
        const bool fy = HasFlag(c, RigidbodyConstraints2D::FreezePositionY);
        // With X frozen, a body the solver took from (2, 4) to (2.3, 5) ends at (2, 5), and its x
        // velocity is cleared so that it does not build up.
        if (fx || fy) {
            // Box2D has no per-axis lock: undo the frozen axis' motion after the solver.
            if (fx) p.x = b->preStepPos.x;
            if (fy) p.y = b->preStepPos.y;
            body->SetTransform(p, body->GetAngle());
            b2Vec2 v = body->GetLinearVelocity();
            if (fx) v.x = 0;
            if (fy) v.y = 0;
            body->SetLinearVelocity(v);
        }
        Object& owner = b->rigidbody->Owner();
        const Vec3 old = owner.Position();
        owner.SetPosition({p.x, p.y, old.z});
        // A body with fixed rotation and no spin leaves the object's angles alone, which spares
        // them a lossy trip through radians.
        if (!body->IsFixedRotation() || body->GetAngularVelocity() != 0) {
            const Vec3 e = owner.Euler();
            owner.SetEuler({e.x, e.y, WrapAngle360(body->GetAngle() * kRadToDeg)});
        }
        // Read back from the object instead of copied from the body: any rounding in the setters
        // would otherwise look like a move by the game and teleport the body at the next sync.
        ReadPose(owner, b->lastPos, b->lastAngle);
    }
}

}  // namespace engine

/*
 * Works out which collider pairs touch after a step and tells both objects through Enter, Stay and
 * Exit hooks. UpdatePairs gathers the current pairs from an overlap scan and from contacts
 * recorded during the solver, compares them with the stored pairs, and hands the resulting events
 * to Deliver. Hooks may disable or destroy anything, so events carry snapshots and references, and
 * the stored pairs are looked up again before each Enter or Stay call. Pairs ended by the removal
 * of a collider go to pendingExits, which is emptied after the regular events.
 */
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/src/world_impl.h"

namespace engine {

namespace {

// Without a rigidbody of its own, a collider moves only if an active one sits above it in the
// hierarchy.
bool IsMoving(const ColliderRecord& r) {
    if (r.rigidbody != nullptr)
        return r.rigidbody->Type() != BodyType::Static;
    return r.underBody;
}

// Box2D's own notion of touching: the shapes' cores within the sum of their radii (a polygon's
// radius is its skin). Also gives a point between the shapes and a normal from b towards a.
bool Touching(const b2Fixture& fa, const b2Fixture& fb, Vec2& point, Vec2& normal) {
    // Distances are taken between the cores, with useRadii off, and the radii added by hand below.
    // Child index 0 is enough, as circles, polygons and single edges have one child each.
    b2DistanceInput in;
    in.proxyA.Set(fa.GetShape(), 0);
    in.proxyB.Set(fb.GetShape(), 0);
    in.transformA = fa.GetBody()->GetTransform();
    in.transformB = fb.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    const float reach = fa.GetShape()->m_radius + fb.GetShape()->m_radius;
    // Two circles of radius 0.5 with centres 0.9 apart touch, as 0.9 is below the reach of 1. With
    // a at x = 0.9 and b at x = 0, the normal is (1, 0), the surfaces lie at 0.4 and 0.5, and the
    // point is at 0.45.
    if (out.distance >= reach + 10.0f * b2_epsilon)
        return false;
    if (out.distance > 1e-6f) {
        const b2Vec2 d = out.pointA - out.pointB;
        normal = Vec2{d.x, d.y} / out.distance;
    } else {
        // The cores meet or overlap, so there is no direction to take; hooks then receive a zero
        // normal.
        normal = {};
    }
    // Midway between the two surfaces (the cores' closest points pushed out by the radii).
    const Vec2 surfaceA = Vec2{out.pointA.x, out.pointA.y} - normal * fa.GetShape()->m_radius;
    const Vec2 surfaceB = Vec2{out.pointB.x, out.pointB.y} + normal * fb.GetShape()->m_radius;
    point = (surfaceA + surfaceB) * 0.5f;
    return true;
}

class Candidates final : public b2QueryCallback {
public:
    // Returning true keeps the query going. The hits are only overlapping boxes, so Touching still
    // has to decide.
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace

namespace {

// The smaller order comes first, so orders 7 and 3 give {3, 7} whichever side is asked first, and
// a pair has one entry.
PairKey KeyOf(const ColliderRecord& r, const ColliderRecord& s) {
    return r.order < s.order ? PairKey{r.order, s.order} : PairKey{s.order, r.order};
}

/// The pair of two colliders as reported, `a` the earlier registered.
PairState PairOf(const ColliderRecord& a, const ColliderRecord& b, Vec2 point, Vec2 normal) {
    // Copies what an Exit needs, so that it can still be reported after the collider records are
    // gone.
    PairState p;
    p.orderA = a.order;
    p.orderB = b.order;
    p.a = a.ref;
    p.b = b.ref;
    p.objectA = a.object;
    p.objectB = b.object;
    p.layerA = a.layer;
    p.layerB = b.layer;
    p.trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
    p.point = point;
    p.normal = normal;
    return p;
}

}  // namespace

// Runs in the middle of the Box2D step, so it only takes notes and calls no hook. It stores
// orders, not record pointers, so that AddBriefHits can look up whether both colliders still
// exist.
void StepHits::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor())
        return;  // overlaps are what the scan after the step reads
    const auto* a = reinterpret_cast<const ColliderRecord*>(fa->GetUserData().pointer);
    const auto* b = reinterpret_cast<const ColliderRecord*>(fb->GetUserData().pointer);
    if (a == nullptr || b == nullptr)
        return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The point is the mean of the manifold's points: (1, 0) and (3, 0) give (2, 0). With a count
    // of 0 the loop, and with it the division, is skipped.
    const int count = contact->GetManifold()->pointCount;
    Vec2 point;
    for (int i = 0; i < count; ++i)
        point += Vec2{manifold.points[i].x, manifold.points[i].y} / static_cast<float>(count);
    hits.push_back({a->order, b->order, point, {manifold.normal.x, manifold.normal.y}});
}

void PhysicsWorld::Impl::FindPairs(std::map<PairKey, PairState>& out) {
    Candidates query;
    for (auto& [order, rp] : colliders) {
        ColliderRecord& r = *rp;
        if (!IsMoving(r))
            continue;  // every reported pair has a moving side: query from those only
        for (b2Fixture* f : r.fixtures) {
            query.found.clear();
            world->QueryAABB(&query, f->GetAABB(0));
            for (b2Fixture* g : query.found) {
                auto* s = reinterpret_cast<ColliderRecord*>(g->GetUserData().pointer);
                if (s == nullptr || s == &r)
                    continue;
                const PairKey key = KeyOf(r, *s);
                // Also skips the second visit of a pair whose sides both move, before the costlier
                // distance test.
                if (out.count(key) != 0)
                    continue;  // another piece already touches
                if (r.rigidbody != nullptr && r.rigidbody == s->rigidbody)
                    continue;
                if (!Collide(r.layer, s->layer))
                    continue;
                // The earlier registered collider is passed as the first shape, so the normal
                // points towards it no matter which side started the query.
                const bool rFirst = key.first == r.order;
                Vec2 point, normal;
                if (!Touching(rFirst ? *f : *g, rFirst ? *g : *f, point, normal))
                    continue;
                out.emplace(key, PairOf(rFirst ? r : *s, rFirst ? *s : r, point, normal));
            }
        }
    }
}

// Adds solid contacts that began during the step but are apart at its end, such as a quick bounce.
// Such a pair gets Enter and Stay now, and Exit from the next UpdatePairs if it is still apart.
// The filters of FindPairs are repeated because the recorded contacts have not been through them.
void PhysicsWorld::Impl::AddBriefHits(std::map<PairKey, PairState>& out) {
    for (const StepHits::Hit& hit : stepHits.hits) {
        const auto ia = colliders.find(hit.orderA);
        const auto ib = colliders.find(hit.orderB);
        if (ia == colliders.end() || ib == colliders.end())
            continue;  // gone since
        const ColliderRecord& a = *ia->second;
        const ColliderRecord& b = *ib->second;
        if (a.collider->IsTrigger() || b.collider->IsTrigger())
            continue;
        if (!IsMoving(a) && !IsMoving(b))
            continue;
        if (a.rigidbody != nullptr && a.rigidbody == b.rigidbody)
            continue;
        if (!Collide(a.layer, b.layer))
            continue;
        const PairKey key = KeyOf(a, b);
        if (out.count(key) != 0)
            continue;  // still touching: the scan has it
        const bool aFirst = key.first == a.order;
        // Ours runs from the later registered towards the earlier: Box2D's from A towards B.
        const Vec2 normal = aFirst ? -hit.normal : hit.normal;
        out.emplace(key, PairOf(aFirst ? a : b, aFirst ? b : a, hit.point, normal));
    }
    // Emptied so that the next step does not report these hits again.
    stepHits.hits.clear();
}

void PhysicsWorld::Impl::UpdatePairs() {
    std::map<PairKey, PairState> now;
    FindPairs(now);
    AddBriefHits(now);
    std::vector<ContactEvent> events;
    // If {1,2} and {1,3} touched before and {1,3} and {2,3} touch now, the events are Exit {1,2},
    // Stay {1,3}, Enter {2,3}, Stay {2,3}. A new pair thus gets its first Stay in the same step as
    // its Enter.
    for (auto& [key, old] : pairs)
        if (now.count(key) == 0)
            events.push_back({ContactPhase::Exit, old});
    for (auto& [key, p] : now) {
        auto it = pairs.find(key);
        // A pair whose trigger flag flipped ends as one kind and starts as the other.
        if (it != pairs.end() && it->second.trigger != p.trigger) {
            events.push_back({ContactPhase::Exit, it->second});
            it = pairs.end();
        }
        if (it == pairs.end())
            events.push_back({ContactPhase::Enter, p});
        events.push_back({ContactPhase::Stay, p});
    }
    // Stored before any hook runs: Deliver checks events against pairs, and hooks that remove a
    // collider end its pairs there.
    pairs = std::move(now);
    Deliver(events);
}

// Calls no hook itself, because it can run while another hook is still active; the queued Exits go
// out in DeliverPendingExits.
void PhysicsWorld::Impl::EndPairsOf(uint64_t order) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == order || it->first.second == order) {
            pendingExits.push_back({ContactPhase::Exit, it->second});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

void DeliverSide(Object* object, const Contact2D& contact, ContactPhase phase) {
    if (object == nullptr)
        return;
    // Hooks may add or destroy components: take the list first and re-check each one.
    std::vector<Ref<Component>> listeners;
    for (int i = 0; i < object->ComponentCount(); ++i)
        if (dynamic_cast<ContactListener2D*>(object->ComponentAt(i)) != nullptr)
            listeners.emplace_back(object->ComponentAt(i));
    for (const Ref<Component>& ref : listeners) {
        auto* l = dynamic_cast<ContactListener2D*>(ref.Get());
        // The component is gone by now; dynamic_cast turns a null pointer into null as well.
        if (l == nullptr)
            continue;
        switch (phase) {
            case ContactPhase::Enter:
                if (contact.trigger)
                    l->OnTriggerEnter(contact);
                else
                    l->OnContactEnter(contact);
                break;
            case ContactPhase::Stay:
                if (contact.trigger)
                    l->OnTriggerStay(contact);
                else
                    l->OnContactStay(contact);
                break;
            case ContactPhase::Exit:
                if (contact.trigger)
                    l->OnTriggerExit(contact);
                else
                    l->OnContactExit(contact);
                break;
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::Deliver(std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        const PairState& p = e.pair;
        if (e.phase != ContactPhase::Exit) {
            // Ended by an earlier hook of this pass (disabled, destroyed): its exit went out instead.
            auto it = pairs.find({p.orderA, p.orderB});
            if (it == pairs.end() || it->second.trigger != p.trigger)
                continue;
        }
        Object* a = p.objectA.Get();
        Object* b = p.objectB.Get();
        // Prefers the object's present layer and falls back on the snapshot when the object no
        // longer exists.
        const int layerA = a != nullptr ? LayerOf(*a) : p.layerA;
        const int layerB = b != nullptr ? LayerOf(*b) : p.layerB;
        DeliverSide(a, Contact2D{p.a, p.b, p.objectB, layerB, p.trigger, p.point, p.normal}, e.phase);
        if (e.phase != ContactPhase::Exit) {
            // Checked again because the first side's hook may have ended the pair; the second side
            // then gets just the queued Exit.
            auto it = pairs.find({p.orderA, p.orderB});
            if (it == pairs.end() || it->second.trigger != p.trigger)
                continue;
        }
        // The normal is negated so that each side receives one pointing towards itself.
        DeliverSide(b, Contact2D{p.b, p.a, p.objectA, layerA, p.trigger, p.point, -p.normal}, e.phase);
    }
    DeliverPendingExits();
}

void PhysicsWorld::Impl::DeliverPendingExits() {
    // Exits raised by hooks are delivered in turn; a bounded loop guards against hooks that
    // keep toggling colliders.
    for (int round = 0; round < 16 && !pendingExits.empty(); ++round) {
        std::vector<ContactEvent> batch;
        // Hooks called below may queue more Exits. Swapping keeps them out of the vector being
        // walked, and they form the next round; whatever is left after 16 rounds stays queued for
        // the next delivery.
        batch.swap(pendingExits);
        for (const ContactEvent& e : batch) {
            Object* a = e.pair.objectA.Get();
            Object* b = e.pair.objectB.Get();
            const PairState& p = e.pair;
            DeliverSide(a,
                        Contact2D{p.a, p.b, p.objectB, b != nullptr ? LayerOf(*b) : p.layerB, p.trigger,
                                  p.point, p.normal},
                        ContactPhase::Exit);
            DeliverSide(b,
                        Contact2D{p.b, p.a, p.objectA, a != nullptr ? LayerOf(*a) : p.layerA, p.trigger,
                                  p.point, -p.normal},
                        ContactPhase::Exit);
        }
    }
}

}  // namespace engine

/*
 * Turns collider settings into shape parts and marks them out of date when a setting changes.
 * Setters only store a value and raise shapeVersion_; the world compares that version at its next
 * sync and calls BuildParts for new fixtures. BuildParts works in the object's unrotated frame,
 * adds the offset, then applies the scale, and some inputs yield no part. OnEnable registers the
 * collider, and a null world_ tells the later hooks and the destructor that there is nothing to
 * unregister.
 */
#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/src/geometry.h"

namespace engine {

// Leaves out world_ and shapeVersion_: copying does not register the copy, its own OnEnable does.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), offset_(o.offset_), friction_(o.friction_), bounciness_(o.bounciness_), density_(o.density_),
      trigger_(o.trigger_) {}

Collider2D::~Collider2D() {
    if (world_ != nullptr) world_->Unregister(*this);
}

// Several changes between two syncs cost a single rebuild.
void Collider2D::ShapeChanged() { ++shapeVersion_; }

void Collider2D::SetTrigger(bool trigger) {
    // Setting the same value again must not force a rebuild.
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    ShapeChanged();
}

int Collider2D::Layer() const { return Owner().Layer(); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    auto* rb = Owner().GetComponent<Rigidbody2D>();
    return rb != nullptr && rb->IsActiveAndEnabled() ? rb : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!IsActiveAndEnabled()) return false;
    // Worked out from the current transform, so it needs no sync of the Box2D bodies.
    const Object& o = Owner();
    const Vec3 s = o.WorldScale();
    std::vector<detail::ShapePart> parts;
    BuildParts({s.x, s.y}, parts);
    // Into the body frame: unrotate about the object's origin; the parts already carry the scale.
    const Vec2 d = worldPoint - o.Position().XY();
    // For an object at (2, 0) turned by 90 degrees, the point (2, 1) gives d = (0, 1) and local =
    // (1, 0).
    const float a = -o.Euler().z * kDegToRad;
    const Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    for (const auto& part : parts)
        if (detail::PartContains(part, local, b2_polygonRadius)) return true;
    return false;
}

void Collider2D::OnEnable() { PhysicsWorld::Get(GetEngine()).Register(*this); }

// world_ is already null if DropInactive removed the record before this hook ran.
void Collider2D::OnDisable() {
    if (world_ != nullptr) world_->Unregister(*this);
}

void Collider2D::OnDestroy() {
    if (world_ != nullptr) world_->Unregister(*this);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

void CircleCollider2D::BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const {
    // A circle has to stay round, so the larger scale wins: radius 0.5 at scale (2, -3) becomes
    // 1.5. The offset keeps the signs and is mirrored.
    const float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (radius_ * k <= 0) return;
    detail::ShapePart part;
    part.kind = detail::ShapePart::Kind::Circle;
    part.center = {Offset().x * scale.x, Offset().y * scale.y};
    part.radius = radius_ * k;
    out.push_back(std::move(part));
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    ShapeChanged();
}

void BoxCollider2D::BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const {
    const Vec2 h = size_ * 0.5f, o = Offset();
    std::vector<Vec2> pts;
    // The offset goes in before the scale: size (2, 1), offset (1, 0) and scale (2, 2) give
    // corners from (0, -1) to (4, 1).
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        pts.push_back({(c.x + o.x) * scale.x, (c.y + o.y) * scale.y});
    detail::AddPolygonPart(std::move(pts), out);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const {
    if (points_.size() < 3) return;
    std::vector<Vec2> pts;
    for (Vec2 p : points_) pts.push_back({(p.x + Offset().x) * scale.x, (p.y + Offset().y) * scale.y});
    // A scale that is negative on one axis mirrors the outline and flips its winding; this
    // restores counter-clockwise order.
    if (detail::SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<std::vector<Vec2>> triangles;
    // Convex outlines of up to 8 points skip Triangulate and stay whole, leaving triangles empty.
    // Others are cut up, and a failure there ends like a crossing.
    if (detail::SelfCrossing(pts) || (!(pts.size() <= 8 && detail::IsConvex(pts)) && !detail::Triangulate(pts, triangles))) {
        // Logged once per collider, since this can run at every rebuild and OverlapPoint call.
        if (!warned_) {
            warned_ = true;
            LogError("physics: the polygon of '" + Owner().Name() + "' crosses itself; it has no shape");
        }
        return;
    }
    if (triangles.empty()) {
        detail::AddPolygonPart(std::move(pts), out);
        return;
    }
    for (auto& t : triangles) detail::AddPolygonPart(std::move(t), out);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const {
    // n points give n - 1 segments. Writing i + 1 < size also copes with an empty list, where size
    // - 1 would wrap round.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec2 a{(points_[i].x + Offset().x) * scale.x, (points_[i].y + Offset().y) * scale.y};
        const Vec2 b{(points_[i + 1].x + Offset().x) * scale.x, (points_[i + 1].y + Offset().y) * scale.y};
        // Measured after scaling: points 0.002 apart are skipped at scale 1 but kept at scale 2.
        if ((b - a).Length() < 0.003f) continue;
        detail::ShapePart part;
        part.kind = detail::ShapePart::Kind::Segment;
        part.points = {a, b};
        out.push_back(std::move(part));
    }
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

namespace detail {
/// A convex piece of a collider in its body's frame (scaled, not rotated): a circle, a convex
/// polygon of 3..8 points or a segment.
struct ShapePart {
    enum class Kind { Circle, Polygon, Segment } kind = Kind::Circle;
    std::vector<Vec2> points;  ///< polygon corners (counter-clockwise) or the segment's two ends
    Vec2 center;               ///< circle centre
    float radius = 0;          ///< circle radius
};
}  // namespace detail

/// Base of the 2D colliders. The collider's object gives position, z rotation, scale and layer.
/// It belongs to the Rigidbody2D of its own object when there is an enabled one; a collider under
/// an object with a rigidbody moves with its transform as a kinematic shape; any other collider
/// is static. Enabled state is the component's (and its object's) active state.
class Collider2D : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    /// A trigger reports overlaps (trigger hooks) and takes no part in collision response.
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    /// Offset of the shape from the object's origin, in the object's unscaled local units.
    void SetOffset(Vec2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// Density used for the mass of a dynamic body (ignored when the body's mass is set).
    float Density() const { return density_; }
    void SetDensity(float density);

    /// Whether the world point lies inside the shape as placed by the object's current position,
    /// z rotation and scale (z ignored). False while the collider is disabled; an edge is hit
    /// only within Box2D's skin distance of a segment.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// The object's layer.
    int Layer() const;
    /// The enabled Rigidbody2D of this object, or null.
    Rigidbody2D* AttachedRigidbody() const;

    /// The shape in the body frame for a given object scale (offset included); internal.
    virtual void BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const = 0;
    /// Bumped by every setting that changes the built shape.
    uint32_t ShapeVersion() const { return shapeVersion_; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;
    void ShapeChanged();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    bool trigger_ = false;
    uint32_t shapeVersion_ = 1;
    PhysicsWorld* world_ = nullptr;  // set while registered
};

/// A circle: radius in local units, scaled by the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float Radius() const { return radius_; }
    /// Changes the radius at run time (negative counts as 0: no shape).
    void SetRadius(float radius);
    void BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<CircleCollider2D>(*this); }

private:
    float radius_;
};

/// An axis-aligned box in the object's frame (so it turns with the object).
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}
    Vec2 Size() const { return size_; }
    /// Changes the size at run time (a zero side makes no shape).
    void SetSize(Vec2 size);
    void BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<BoxCollider2D>(*this); }

private:
    Vec2 size_;
};

/// A simple polygon (convex or not, either winding) split into convex pieces.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& Points() const { return points_; }
    /// Replaces the outline; fewer than 3 points, or a self-crossing outline, makes no shape (logged).
    void SetPoints(std::vector<Vec2> points);
    void BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<PolygonCollider2D>(*this); }

private:
    std::vector<Vec2> points_;
    mutable bool warned_ = false;
};

/// An open chain of segments (two-sided), for walls and floors.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    void BuildParts(Vec2 scale, std::vector<detail::ShapePart>& out) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<EdgeCollider2D>(*this); }

private:
    std::vector<Vec2> points_;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A point a curve passes through, with its two handles as offsets from it: `handleIn` shapes
/// the segment arriving at the anchor, `handleOut` the one leaving it.
struct BezierAnchor {
    Vec3 position{};
    Vec3 handleIn{};
    Vec3 handleOut{};
};

/// A chain of cubic segments through anchors, walked by a parameter that runs in proportion to
/// the chain's approximate length.
class BezierPath {
public:
    BezierPath() = default;
    explicit BezierPath(std::vector<BezierAnchor> anchors) : anchors_(std::move(anchors)) {}

    const std::vector<BezierAnchor>& Anchors() const { return anchors_; }

    /// The length with each segment approximated by `resolution` straight pieces (at least 1).
    float Length(int resolution) const;
    /// The point a fraction `t` of the approximate length along the chain (same pieces as
    /// Length); t <= 0 the first anchor, t >= 1 the last; the origin without anchors.
    Vec3 PointAt(float t, int resolution) const;
    /// The point at parameter `u` (0..1) of segment `segment` (from anchor `segment`).
    Vec3 SegmentPoint(int segment, float u) const;

private:
    std::vector<BezierAnchor> anchors_;
};

}  // namespace engine

#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

/// Axis-aligned rectangle: corner (x, y) and size. In world units the corner is the
/// bottom-left (y up); in texture pixels it is the top-left (row 0 at the top).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    /// Covers everything: bounds of a renderer that is never culled.
    static constexpr Rect Infinite() { return {-1e30f, -1e30f, 2e30f, 2e30f}; }
};

/// Smallest rectangle holding both.
constexpr Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

}  // namespace engine

/*
 * Plain 2D polygon helpers that classify an outline, cut it into triangles, turn small polygons
 * into collider parts and test points against those parts. Nearly all of them read the sign of a
 * cross product, so winding matters: Triangulate and AddPolygonPart reverse clockwise input
 * themselves, while IsConvex and PartContains rely on counter-clockwise order. No state is kept
 * between calls.
 */
#include "engine/physics/src/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs a counter-clockwise triangle. Points on an edge count as inside, so Triangulate refuses an
// ear that another vertex merely touches.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

}  // namespace

// Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds 0+1+1+0 = 2, and the reverse order
// gives -2.
float SignedArea2(const std::vector<Vec2>& points) {
    float sum = 0;
    for (size_t i = 0; i < points.size(); ++i) sum += Cross2(points[i], points[(i + 1) % points.size()]);
    return sum;
}

bool IsConvex(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross2(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]) < -1e-7f) return false;
    return true;
}

bool SelfCrossing(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    auto side = [](Vec2 a, Vec2 b, Vec2 p) { return Cross2(b - a, p - a); };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;  // neighbours share a corner
            const Vec2 c = pts[j], d = pts[(j + 1) % n];
            const float d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
            // Each edge's ends must lie on opposite sides of the other edge, or on its line.
            // Collinear edges pass that with four zeros even when far apart, so the bounding boxes
            // must overlap too.
            if (((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
                std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
                std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y))
                return true;
        }
    }
    return false;
}

bool Triangulate(std::vector<Vec2> pts, std::vector<std::vector<Vec2>>& out) {
    if (pts.size() < 3) return false;
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    // Ear clipping: fine for the handful of points a touch outline has.
    while (pts.size() > 3) {
        const size_t n = pts.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            // In counter-clockwise order a turn of zero or less is a flat or reflex corner, which
            // cannot be an ear.
            if (Cross2(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InTriangle(pts[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A pass either removes one point or ends here, so the loop cannot run forever.
        if (!clipped) return false;
    }
    if (SignedArea2(pts) > 0) out.push_back(pts);
    return true;
}

void AddPolygonPart(std::vector<Vec2> pts, std::vector<ShapePart>& out) {
    // Eight is Box2D's default vertex limit for a polygon.
    if (pts.size() < 3 || pts.size() > 8) return;
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    // Box2D welds corners closer than half its linear slop and then falls back to a unit box.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if ((pts[i] - pts[j]).Length() < 0.003f) return;
    if (SignedArea2(pts) < 1e-5f) return;
    ShapePart part;
    part.kind = ShapePart::Kind::Polygon;
    part.points = std::move(pts);
    out.push_back(std::move(part));
}

bool PartContains(const ShapePart& part, Vec2 p, float skin) {
    switch (part.kind) {
        case ShapePart::Kind::Circle: return (p - part.center).Length() <= part.radius;
        case ShapePart::Kind::Polygon: {
            const auto& v = part.points;
            for (size_t i = 0; i < v.size(); ++i)
                if (Cross2(v[(i + 1) % v.size()] - v[i], p - v[i]) < 0) return false;
            return true;
        }
        case ShapePart::Kind::Segment: {
            const Vec2 a = part.points[0], b = part.points[1];
            const Vec2 ab = b - a;
            const float len2 = ab.x * ab.x + ab.y * ab.y;
            // Clamping keeps the nearest point on the segment: from (0,0) to (2,0), p = (3,0)
            // gives 6/4, clamped to 1. A zero-length segment is measured from its first point.
            const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
            return (p - (a + ab * t)).Length() <= skin;
        }
    }
    return false;
}

}  // namespace engine::detail

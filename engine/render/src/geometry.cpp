/*
 * Turns local shapes into world-space quads, bounding rectangles and stroke outlines, keeping no
 * state between calls. BuildStroke writes vertices in pairs, one on each side of the line, in the
 * order a triangle strip reads them. StrokeBounds pads by the longest mitre BuildStroke can make,
 * so the two limits must change together.
 */
#include "engine/render/src/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void EmitQuad(DrawList& list, const Texture* texture, const Mat4& toWorld, Rect local, Rect uv, Rgba8 color, Flip flip) {
    auto at = [&](float x, float y, float u, float v) {
        // The flip mirrors positions about the local origin and leaves the texture coordinates
        // alone: x from 0 to 2 becomes -2 to 0.
        const Vec3 p = toWorld.MultiplyPoint({flip.x ? -x : x, flip.y ? -y : y, 0});
        return Vertex{{p.x, p.y}, {u, v}, color};
    };
    const float u0 = uv.x, u1 = uv.XMax(), vTop = uv.y, vBottom = uv.YMax();
    list.AddQuad(texture, at(local.x, local.y, u0, vBottom), at(local.XMax(), local.y, u1, vBottom),
                 at(local.XMax(), local.YMax(), u1, vTop), at(local.x, local.YMax(), u0, vTop));
}

Rect TransformBounds(const Mat4& toWorld, Rect local) {
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed, since a turn can make a different one the extreme: a unit
    // square turned 45 degrees reaches about 0.707 each way.
    for (Vec2 c : {local.Min(), local.Max(), Vec2{local.x, local.YMax()}, Vec2{local.XMax(), local.y}}) {
        const Vec3 p = toWorld.MultiplyPoint({c.x, c.y, 0});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

namespace {

Vec2 Normalised(Vec2 v) {
    const float len = v.Length();
    return len > 1e-9f ? v / len : Vec2{0, 0};
}
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

}  // namespace

void BuildStroke(std::span<const StrokePoint> points, bool loop, std::vector<Vertex>& out) {
    out.clear();
    const size_t n = points.size();
    if (n < 2) return;
    auto direction = [&](size_t from, size_t to) { return Normalised(points[to].position - points[from].position); };
    // A loop visits its first point again to close the strip, so 4 points give 10 vertices.
    const size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = k % n;
        Vec2 in{0, 0}, outDir{0, 0};
        if (loop || i > 0) in = direction(i == 0 ? n - 1 : i - 1, i);
        if (loop || i + 1 < n) outDir = direction(i, (i + 1) % n);
        // An open end, or a point lying on its neighbour, lacks one direction and borrows the
        // other.
        if (in == Vec2{0, 0}) in = outDir;
        if (outDir == Vec2{0, 0}) outDir = in;
        Vec2 normal = Perp(Normalised(in + outDir));
        if (normal == Vec2{0, 0}) normal = Perp(in);  // a full turn back: square end
        // The mitre keeps the stroke's width across the join; capped so sharp turns do not spike.
        const float cosHalf = normal.x * Perp(in).x + normal.y * Perp(in).y;
        // A right-angle turn has cosHalf of about 0.707 and widens the half width by 1.414. The
        // floor of 0.25 limits the factor to 4 and prevents division by zero.
        const float miter = std::min(1.0f / std::max(cosHalf, 0.25f), 4.0f);
        const float half = points[i].width * 0.5f * miter;
        const float u = (loop && k == n) ? 1.0f : points[i].u;  // loops: u runs 0..1 round the whole loop
        out.push_back({points[i].position + normal * half, {u, 0}, points[i].color});
        out.push_back({points[i].position - normal * half, {u, 1}, points[i].color});
    }
}

Rect StrokeBounds(std::span<const Vec2> points, float maxWidth) {
    if (points.empty()) return {};
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float pad = maxWidth * 2.0f;  // mitres reach up to 4 half widths
    return Rect::MinMax(lo - Vec2{pad, pad}, hi + Vec2{pad, pad});
}

}  // namespace engine::detail

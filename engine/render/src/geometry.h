#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"

namespace engine::detail {

/// Mirrors local positions before the object's transform (flip about the pivot).
struct Flip {
    bool x = false;
    bool y = false;
};

/// Appends a local rectangle as a world quad; `uv` has its top-left at (x, y), v down.
void EmitQuad(DrawList& list, const Texture* texture, const Mat4& toWorld, Rect local, Rect uv, Rgba8 color,
              Flip flip = {});

/// World bounds of a local rectangle under a transform.
Rect TransformBounds(const Mat4& toWorld, Rect local);

/// Stroke of a polyline: two vertices per point with mitred joins (loop: closed). Widths,
/// colours and the u coordinate (0..1 along the line) come per point; `out` is replaced.
struct StrokePoint {
    Vec2 position;
    float width;
    Rgba8 color;
    float u;
};
void BuildStroke(std::span<const StrokePoint> points, bool loop, std::vector<Vertex>& out);

/// Bounds of points grown by half the largest width.
Rect StrokeBounds(std::span<const Vec2> points, float maxWidth);

}  // namespace engine::detail

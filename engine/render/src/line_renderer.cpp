/*
 * Turns a list of points into a textured stroke whose width and colour blend from start to end.
 * Submit moves the points to world space, measures the path, gives each point its fraction of the
 * length and hands the result to BuildStroke. WorldBounds repeats the same transform, and both
 * overwrite the shared scratch points.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/src/geometry.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Added points repeat the last one, so growing {A, B} to four gives A, B, B, B. A negative
    // count empties the line.
    const Vec3 fill = points_.empty() ? Vec3{} : points_.back();
    points_.resize(static_cast<size_t>(std::max(count, 0)), fill);
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index >= 0 && index < PositionCount()) points_[static_cast<size_t>(index)] = point;
}

Rect LineRenderer::WorldBounds() const {
    scratchPoints_.clear();
    const Mat4 toWorld = Owner().LocalToWorld();
    float scale = 1.0f;
    if (!useWorldSpace_) scale = std::abs(Owner().WorldScale().x);
    for (Vec3 p : points_) scratchPoints_.push_back(useWorldSpace_ ? p.XY() : toWorld.MultiplyPoint(p).XY());
    // A blended width never exceeds the larger end, so that one bounds the whole stroke.
    return detail::StrokeBounds(scratchPoints_, std::max(startWidth_, endWidth_) * scale);
}

void LineRenderer::Submit(DrawList& list) const {
    if (points_.size() < 2) return;
    const Mat4 toWorld = Owner().LocalToWorld();
    const float scale = useWorldSpace_ ? 1.0f : std::abs(Owner().WorldScale().x);

    scratchPoints_.clear();
    for (Vec3 p : points_) scratchPoints_.push_back(useWorldSpace_ ? p.XY() : toWorld.MultiplyPoint(p).XY());
    const size_t n = scratchPoints_.size();
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += (scratchPoints_[i] - scratchPoints_[i - 1]).Length();
    // The closing segment counts towards the length, so on a looped unit square the four corners
    // get t = 0, 0.25, 0.5 and 0.75; unlooped they get 0, 1/3, 2/3 and 1.
    if (loop_) total += (scratchPoints_[0] - scratchPoints_[n - 1]).Length();
    // Points that all coincide have no length, and dividing by it below would fail.
    if (total <= 0) return;

    // Width and colour run along the length, not the point index, so uneven spacing stays smooth.
    static thread_local std::vector<detail::StrokePoint> stroke;
    stroke.clear();
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += (scratchPoints_[i] - scratchPoints_[i - 1]).Length();
        const float t = along / total;
        stroke.push_back({scratchPoints_[i], Lerp(startWidth_, endWidth_, t) * scale,
                          ToRgba8(Lerp(startColor_, endColor_, t)), t});
    }
    detail::BuildStroke(stroke, loop_, scratchVertices_);
    list.AddTriangleStrip(texture_.get(), scratchVertices_);
}

}  // namespace engine

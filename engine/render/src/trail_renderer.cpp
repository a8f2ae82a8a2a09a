/*
 * Keeps a time-stamped list of positions, oldest first, and turns it into a tapering strip. Record
 * expires and adds points on enable and each late frame; Submit and WorldBounds read them and add
 * the object's current position, so the head stays attached between kept points.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/src/geometry.h"

namespace engine {

// A clone keeps the settings but not the path, which belongs to the original object.
std::unique_ptr<Component> TrailRenderer::CloneFor(Object&) const {
    auto copy = std::make_unique<TrailRenderer>(*this);
    copy->points_.clear();
    return copy;
}

void TrailRenderer::OnEnable() {
    // Without this, enabling again elsewhere would join the old path to the new place.
    points_.clear();
    Record(true);
}

void TrailRenderer::OnLateFrame() { Record(false); }

void TrailRenderer::Record(bool force) {
    const double now = GetEngine().Time().Time();
    // Points are in order of birth, so the expired ones form a prefix that ends at the first young
    // enough.
    const auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time_; });
    points_.erase(points_.begin(), expired);
    if (!emitting_) return;
    const Vec2 here = Owner().Position().XY();
    if (force || points_.empty() || (here - points_.back().position).Length() >= minVertexDistance_)
        points_.push_back({here, now});
}

Rect TrailRenderer::WorldBounds() const {
    scratchPoints_.clear();
    for (const Point& p : points_) scratchPoints_.push_back(p.position);
    scratchPoints_.push_back(Owner().Position().XY());
    return detail::StrokeBounds(scratchPoints_, std::max(startWidth_, endWidth_));
}

void TrailRenderer::Submit(DrawList& list) const {
    if (time_ <= 0) return;
    const double now = GetEngine().Time().Time();
    static thread_local std::vector<detail::StrokePoint> stroke;
    stroke.clear();
    // Newest first: the head follows the object between kept points.
    auto add = [&](Vec2 position, double born) {
        // Age as a fraction of the lifetime: 0.25 s of 1 s gives 0.25, so widths 0.2 to 0 yield
        // 0.15.
        const float t = std::clamp(static_cast<float>((now - born) / time_), 0.0f, 1.0f);
        // Skips near-duplicates, such as the head on top of the newest point, which would make a
        // segment without direction.
        if (!stroke.empty() && (stroke.back().position - position).Length() < 1e-5f) return;
        stroke.push_back({position, Lerp(startWidth_, endWidth_, t), ToRgba8(Lerp(startColor_, endColor_, t)), t});
    };
    if (emitting_ && !points_.empty()) add(Owner().Position().XY(), now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // Going from newest to oldest, everything past the first expired point is older still.
        if (now - it->born >= time_) break;
        add(it->position, it->born);
    }
    if (stroke.size() < 2) return;
    detail::BuildStroke(stroke, false, scratchVertices_);
    list.AddTriangleStrip(texture_.get(), scratchVertices_);
}

}  // namespace engine

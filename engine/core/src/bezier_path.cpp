/*
 * Evaluates a chain of cubic curves in which each pair of neighbouring anchors forms one segment.
 * SegmentPoint gives a point inside a segment, Length adds up straight chords between such points,
 * and PointAt walks the same chords to turn a fraction of the measured length into a position.
 */
#include "engine/core/bezier_path.h"

#include <algorithm>

namespace engine {

// Handles are offsets from their anchor, so they are added to its position first. The segment
// needs an anchor at segment + 1. At u = 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125.
Vec3 BezierPath::SegmentPoint(int segment, float u) const {
    const BezierAnchor& a = anchors_[static_cast<std::size_t>(segment)];
    const BezierAnchor& b = anchors_[static_cast<std::size_t>(segment) + 1];
    const Vec3 p1 = a.position + a.handleOut;
    const Vec3 p2 = b.position + b.handleIn;
    const float v = 1 - u;
    return a.position * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + b.position * (u * u * u);
}

float BezierPath::Length(int resolution) const {
    const int pieces = std::max(1, resolution);
    float length = 0;
    // With fewer than two anchors the loop never runs and the length is 0.
    for (int s = 0; s + 1 < static_cast<int>(anchors_.size()); ++s) {
        Vec3 previous = anchors_[static_cast<std::size_t>(s)].position;
        for (int i = 1; i <= pieces; ++i) {
            const Vec3 next = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(pieces));
            length += Distance(previous, next);
            previous = next;
        }
    }
    return length;
}

Vec3 BezierPath::PointAt(float t, int resolution) const {
    if (anchors_.empty())
        return {};
    if (t <= 0 || anchors_.size() == 1)
        return anchors_.front().position;
    if (t >= 1)
        return anchors_.back().position;
    const int pieces = std::max(1, resolution);
    // Walk the same pieces the length was measured with, so the parameter is proportional to
    // the measured length and not to the segments' own parameters.
    float remaining = t * Length(pieces);
    for (int s = 0; s + 1 < static_cast<int>(anchors_.size()); ++s) {
        Vec3 previous = anchors_[static_cast<std::size_t>(s)].position;
        for (int i = 1; i <= pieces; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(pieces);
            const Vec3 next = SegmentPoint(s, u);
            const float piece = Distance(previous, next);
            // The piece > 0 test skips coincident points and keeps the division below valid. With
            // 4 pieces, u = 0.75, piece = 2 and remaining = 0.5, the result is sampled at 0.75 -
            // 0.25 + 0.25 * 0.25 = 0.5625.
            if (piece > 0 && remaining <= piece) {
                const float step = 1.0f / static_cast<float>(pieces);
                return SegmentPoint(s, u - step + step * (remaining / piece));
            }
            remaining -= piece;
            previous = next;
        }
    }
    // Reached when rounding leaves a little distance over after the last piece.
    return anchors_.back().position;
}

}  // namespace engine

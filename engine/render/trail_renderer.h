#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

/// Records its object's world position each frame (after the late-frame hooks' movement of
/// the frame before) and draws the path as a strip from the newest point (start width and
/// colour) to the oldest (end width and colour). Each point lives Time() seconds of scaled time.
class TrailRenderer : public Renderer {
public:
    /// Seconds a point lives (default 1).
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }
    /// A new point is kept once the object is this far from the last kept one (default 0.05).
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    /// While false, no points are added (old ones still expire).
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    void SetWidths(float start, float end) { startWidth_ = start; endWidth_ = end; }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetColor(Color color) { startColor_ = endColor_ = color; }
    void SetColors(Color start, Color end) { startColor_ = start; endColor_ = end; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    /// Forgets every recorded point.
    void Clear() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }

    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override;

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    struct Point {
        Vec2 position;
        double born;
    };
    void Record(bool force);

    std::vector<Point> points_;  // oldest first
    float time_ = 1.0f;
    float minVertexDistance_ = 0.05f;
    bool emitting_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color{1, 1, 1, 0};
    std::shared_ptr<Texture> texture_;
    mutable std::vector<Vec2> scratchPoints_;
    mutable std::vector<Vertex> scratchVertices_;
};

}  // namespace engine

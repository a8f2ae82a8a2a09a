#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

/// A polyline of constant or tapering width drawn as a triangle strip with mitred joins.
/// Points are in world space or in the object's local space; they can be replaced any frame.
class LineRenderer : public Renderer {
public:
    void SetPositions(std::span<const Vec3> points) { points_.assign(points.begin(), points.end()); }
    const std::vector<Vec3>& Positions() const { return points_; }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    /// Grows with copies of the last point (or the origin) or cuts the end.
    void SetPositionCount(int count);
    /// Out of range: ignored.
    void SetPosition(int index, Vec3 point);

    /// true (default): points are world positions; false: local to the object.
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    /// Joins the last point back to the first.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Width in world units (local units when not in world space), start and end.
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    void SetWidths(float start, float end) { startWidth_ = start; endWidth_ = end; }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetColor(Color color) { startColor_ = endColor_ = color; }
    void SetColors(Color start, Color end) { startColor_ = start; endColor_ = end; }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    /// Stretched along the line (u) and across it (v); null: plain colour.
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<LineRenderer>(*this); }

private:
    std::vector<Vec3> points_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    std::shared_ptr<Texture> texture_;
    mutable std::vector<Vec2> scratchPoints_;
    mutable std::vector<Vertex> scratchVertices_;
};

}  // namespace engine

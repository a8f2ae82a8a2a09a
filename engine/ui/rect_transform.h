#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

/// Places a UI element inside its parent's rectangle. Units are canvas units (reference
/// pixels). The anchors are normalised points of the parent's rectangle; the element's size is
/// the anchors' span plus SizeDelta, and its pivot sits at the anchors' pivot-weighted point
/// plus AnchoredPosition. The layout writes the result into the object's local position.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    /// (0, 0) bottom-left to (1, 1) top-right of the element itself.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    /// Distance of the lower-left / upper-right corner from the matching anchor corner.
    Vec2 OffsetMin() const { return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    Vec2 OffsetMax() const {
        return anchoredPosition_ + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    /// Keeps the other corner where it is.
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    /// Anchors at the parent's corners with zero offsets: the element fills its parent.
    void StretchToParent();
    /// Anchors together at `anchor` with that size and position (the common fixed-size case).
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {}, Vec2 pivot = {0.5f, 0.5f});
    /// Sets the size along the current anchors' span (SizeDelta = size - span).
    void SetSize(Vec2 size);

    /// The rectangle in the object's local space (the pivot at the origin), from the last layout.
    Rect LocalRect() const { return rect_; }
    Vec2 Size() const { return {rect_.width, rect_.height}; }
    /// The size the element takes inside a parent of that size (before any layout ran).
    Vec2 SizeIn(Vec2 parentSize) const {
        return {sizeDelta_.x + parentSize.x * (anchorMax_.x - anchorMin_.x),
                sizeDelta_.y + parentSize.y * (anchorMax_.y - anchorMin_.y)};
    }
    /// SizeIn the parent element's current size.
    Vec2 DeclaredSize() const;
    /// Axis-aligned world rectangle of the element (ignores rotation).
    Rect WorldRect() const;
    /// Whether a world point falls inside the element's rectangle (rotation honoured).
    bool ContainsWorld(Vec3 world) const;

    /// Computes the local rectangle and position from a parent rectangle (parent local space).
    void ApplyLayout(const Rect& parentRect);
    /// The parent element's transform, or null at a canvas root.
    RectTransform* ParentRect() const;

    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<RectTransform>(*this); }

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Rect rect_{-50, -50, 100, 100};
};

/// Pure rectangle math: the element's rectangle relative to the parent rectangle's frame and
/// where its pivot lands there.
struct RectLayoutResult {
    Rect rect;      ///< in the parent's local space
    Vec2 pivotPos;  ///< the pivot in the parent's local space
};
RectLayoutResult ComputeRectLayout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                                   Vec2 anchoredPosition);

/// Creates a child object carrying a RectTransform (the usual way to make UI elements).
RectTransform& CreateUiObject(Object& parent, std::string name);

}  // namespace engine

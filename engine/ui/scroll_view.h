#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/render/rect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {


enum class ScrollMovement {
    Unrestricted,  ///< the content moves freely (unbounded content)
    Clamped,       ///< the content never leaves the viewport's edges
};

/// Moves a content element inside a viewport (a child of this object, or this object itself)
/// by dragging. Normalised positions: x 0 = left edge shown .. 1 = right edge shown; y 0 =
/// bottom shown .. 1 = top shown. The content must be a direct child of the viewport.
class ScrollView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler,
                   public PointerDownHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// Null: this object's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    ScrollMovement Movement() const { return movement_; }
    void SetMovement(ScrollMovement movement) { movement_ = movement; }
    /// Keeps moving after a release, slowing by `decelerationRate` per second (0..1 kept).
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; if (!on) velocity_ = {}; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate < 0 ? 0 : (rate > 1 ? 1 : rate); }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    /// The content's anchored position.
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 anchoredPosition);
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 normalized);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }

    /// A drag mostly along an axis this view does not scroll goes to `target` instead (a
    /// horizontal strip inside a vertical list). Empty: no forwarding.
    void SetForwardDragsTo(ScrollView* target) { forwardTo_ = target; }

    /// Raised with the normalised position whenever the content moves.
    Event<Vec2>& OnValueChanged() { return onValueChanged_; }
    /// Raised for drags this view handles (forwarded ones are raised by their target).
    Event<const PointerEventData&>& OnBeginDragEvent() { return onBeginDrag_; }
    Event<const PointerEventData&>& OnDragEvent() { return onDrag_; }
    Event<const PointerEventData&>& OnEndDragEvent() { return onEndDrag_; }

    void OnPointerDown(const PointerEventData&) override { velocity_ = {}; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<ScrollView>(*this); }

protected:
    void OnLateFrame() override;

private:
    Vec2 PointerInViewport(Vec2 screenPx) const;
    // Content rectangle in the viewport's local space.
    Rect ContentInViewport() const;
    Vec2 Clamp(Vec2 anchoredPosition) const;
    void MoveContentTo(Vec2 anchoredPosition);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<ScrollView> forwardTo_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movement_ = ScrollMovement::Clamped;
    bool inertia_ = false;
    float decelerationRate_ = 0.135f;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, velocity_, lastPointer_;
    double lastDragTime_ = 0;
    Event<Vec2> onValueChanged_;
    Event<const PointerEventData&> onBeginDrag_, onDrag_, onEndDrag_;
};

}  // namespace engine

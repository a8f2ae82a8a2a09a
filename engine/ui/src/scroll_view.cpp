/*
 * Moves a content rect behind a viewport by dragging, by leftover speed after release, or by a
 * position set from code. These paths end in MoveContentTo, which clamps the target, applies it,
 * rebuilds the layout and reports the normalized position. OnBeginDrag records where pointer and
 * content started, OnDrag offsets from that start and measures velocity, and OnLateFrame spends
 * the velocity once the drag has ended.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return Owner().GetComponent<RectTransform>();
}

Vec2 ScrollView::PointerInViewport(Vec2 screenPx) const {
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const RectTransform* view = Viewport();
    if (canvas == nullptr || view == nullptr) return {};
    return view->Owner().InverseTransformPoint(canvas->ScreenToWorld(screenPx)).XY();
}

// Adds the content's local position to its own rect, which gives viewport coordinates only while
// the content is a direct child of the viewport; scale and rotation are not applied.
Rect ScrollView::ContentInViewport() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) return {};
    const Rect r = content->LocalRect();
    const Vec3 p = content->Owner().LocalPosition();
    return {r.x + p.x, r.y + p.y, r.width, r.height};
}

Vec2 ScrollView::ContentPosition() const {
    const RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 anchoredPosition) { MoveContentTo(anchoredPosition); }

// Measures how much of the hidden length lies before the view's left and bottom edges, so y is 1
// at the top. With a view from 0 to 100 and content 300 wide starting at -50, x is 50 / 200 =
// 0.25. An axis whose content fits reports 0.
Vec2 ScrollView::NormalizedPosition() const {
    const RectTransform* view = Viewport();
    if (view == nullptr || !content_) return {};
    const Rect v = view->LocalRect(), c = ContentInViewport();
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    return {hiddenX > 0 ? (v.x - c.x) / hiddenX : 0, hiddenY > 0 ? (v.y - c.y) / hiddenY : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 normalized) {
    RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) return;
    const Rect v = view->LocalRect(), c = ContentInViewport();
    const float targetX = v.x - normalized.x * std::max(0.0f, c.width - v.width);
    const float targetY = v.y - normalized.y * std::max(0.0f, c.height - v.height);
    MoveContentTo(content->AnchoredPosition() + Vec2{targetX - c.x, targetY - c.y});
}

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

// Shifts a copy of the content rect to the proposed position and returns that position corrected
// so that no gap opens at an edge. For a 100-wide view at 0 and 300-wide content, the left edge is
// held between -200 and 0.
Vec2 ScrollView::Clamp(Vec2 anchoredPosition) const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (movement_ == ScrollMovement::Unrestricted || content == nullptr || view == nullptr) return anchoredPosition;
    const Rect v = view->LocalRect();
    Rect c = ContentInViewport();
    const Vec2 shift = anchoredPosition - content->AnchoredPosition();
    c.x += shift.x;
    c.y += shift.y;
    Vec2 fix{};
    // Content smaller than the view stays at the left and at the top.
    if (c.width <= v.width) fix.x = v.x - c.x;
    else fix.x = std::clamp(c.x, v.XMax() - c.width, v.x) - c.x;
    if (c.height <= v.height) fix.y = v.YMax() - c.YMax();
    else fix.y = std::clamp(c.y, v.YMax() - c.height, v.y) - c.y;
    return anchoredPosition + fix;
}

void ScrollView::MoveContentTo(Vec2 anchoredPosition) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    const Vec2 target = Clamp(anchoredPosition);
    // Without this exit, a drag held against an edge would rebuild the layout and raise the event
    // on every report.
    if (target == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(target);
    ForceRebuildLayout(*content);
    onValueChanged_.Invoke(NormalizedPosition());
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    ScrollView* target = forwardTo_.Get();
    const Vec2 moved = e.position - e.pressPosition;
    const bool mostlyHorizontal = std::fabs(moved.x) > std::fabs(moved.y);
    // A tie counts as vertical.
    if (target != nullptr && target != this && (mostlyHorizontal ? !horizontal_ : !vertical_)) {
        e.redirectDrag = &target->Owner();
        target->OnBeginDrag(e);
        return;
    }
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    dragging_ = true;
    velocity_ = {};
    // Measured from the press so the threshold distance is not lost.
    pointerStart_ = PointerInViewport(e.pressPosition);
    // Taken from the current position, unlike pointerStart_, so the distance covered before the
    // drag began does not count as speed.
    lastPointer_ = PointerInViewport(e.position);
    lastDragTime_ = GetEngine().Time().UnscaledTime();
    contentStart_ = content->AnchoredPosition();
    onBeginDrag_.Invoke(e);
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const Vec2 p = PointerInViewport(e.position);
    Vec2 offset = p - pointerStart_;
    if (!horizontal_) offset.x = 0;
    if (!vertical_) offset.y = 0;
    // Velocity over the time since the previous drag report (pointers may report less than once a frame).
    const double now = GetEngine().Time().UnscaledTime();
    const float elapsed = static_cast<float>(now - lastDragTime_);
    // With no time elapsed the last pointer and time are kept, so this movement counts in the next
    // velocity.
    if (elapsed > 0) {
        Vec2 step = p - lastPointer_;
        if (!horizontal_) step.x = 0;
        if (!vertical_) step.y = 0;
        velocity_ = step / elapsed;
        lastPointer_ = p;
        lastDragTime_ = now;
    }
    // Offsetting from the start instead of adding steps means a pointer dragged past an edge must
    // come back the same distance before the content moves again.
    MoveContentTo(contentStart_ + offset);
    onDrag_.Invoke(e);
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (!inertia_) velocity_ = {};
    onEndDrag_.Invoke(e);
}

void ScrollView::OnLateFrame() {
    if (dragging_ || !inertia_ || !content_) return;
    if (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1) {
        velocity_ = {};
        return;
    }
    const float dt = GetEngine().Time().UnscaledDeltaTime();
    const Vec2 before = content_->AnchoredPosition();
    MoveContentTo(before + velocity_ * dt);
    const Vec2 after = content_->AnchoredPosition();
    // Hitting an edge stops that axis.
    if (after.x == before.x) velocity_.x = 0;
    if (after.y == before.y) velocity_.y = 0;
    // Raising to dt makes the slowdown independent of the frame rate: at a rate of 0.25, a
    // velocity of 800 is 400 after half a second.
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
}

}  // namespace engine

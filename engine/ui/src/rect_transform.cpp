/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position.
 * The setters here change just the declared values; ApplyLayout computes the rectangle that
 * drawing, hit tests and Size-based measuring rely on, so it has to run after a change.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

// The size is the anchor span plus the delta, and the pivot sits at its fraction of that span plus
// the anchored position. In a parent 200 wide, anchors 0 and 1 with delta -20 and pivot 0.5 give
// width 180, pivot at 100 and left edge at 10.
RectLayoutResult ComputeRectLayout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                                   Vec2 anchoredPosition) {
    const Vec2 lo{parentRect.x + parentRect.width * anchorMin.x, parentRect.y + parentRect.height * anchorMin.y};
    const Vec2 hi{parentRect.x + parentRect.width * anchorMax.x, parentRect.y + parentRect.height * anchorMax.y};
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vec2 pivotPos{Lerp(lo.x, hi.x, pivot.x) + anchoredPosition.x, Lerp(lo.y, hi.y, pivot.y) + anchoredPosition.y};
    return {{pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y}, pivotPos};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // Read before the fields change, since the opposite corner is derived from them and has to
    // stay in place.
    const Vec2 max = OffsetMax();
    sizeDelta_ = max - offset;
    anchoredPosition_ = offset + Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 min = OffsetMin();
    sizeDelta_ = offset - min;
    anchoredPosition_ = min + Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = {};
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 anchoredPosition, Vec2 pivot) {
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
    pivot_ = pivot;
}

// Subtracts what the anchors already contribute: for a width of 250 in a 400 wide parent with
// anchors 0 and 0.5, the delta is 50. Without a parent rectangle the delta is the size itself.
void RectTransform::SetSize(Vec2 size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{};
    sizeDelta_ = {size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)};
}

// Works from the parent's size and not from rect_, so a group can measure a child that has not
// been laid out yet.
Vec2 RectTransform::DeclaredSize() const {
    const RectTransform* parent = ParentRect();
    return SizeIn(parent ? parent->Size() : Vec2{});
}

RectTransform* RectTransform::ParentRect() const {
    Object* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    const RectLayoutResult r = ComputeRectLayout(parentRect, anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_);
    // Stored relative to the pivot, because the object's local origin is placed there. A central
    // pivot with width 100 gives x = -50.
    rect_ = {r.rect.x - r.pivotPos.x, r.rect.y - r.pivotPos.y, r.rect.width, r.rect.height};
    const Vec3 old = Owner().LocalPosition();
    // Layout sets x and y; the depth is carried over.
    Owner().SetLocalPosition({r.pivotPos.x, r.pivotPos.y, old.z});
}

Rect RectTransform::WorldRect() const {
    const Mat4 toWorld = Owner().LocalToWorld();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Takes the four corners, since under rotation the extremes need not come from Min and Max.
    for (Vec2 c : {rect_.Min(), rect_.Max(), Vec2{rect_.x, rect_.YMax()}, Vec2{rect_.XMax(), rect_.y}}) {
        const Vec3 p = toWorld.MultiplyPoint(Vec3(c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

// Tested in local space, so rotation and scale of the object are taken into account.
bool RectTransform::ContainsWorld(Vec3 world) const {
    const Vec3 local = Owner().InverseTransformPoint(world);
    return rect_.Contains(local.XY());
}

RectTransform& CreateUiObject(Object& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
}

}  // namespace engine

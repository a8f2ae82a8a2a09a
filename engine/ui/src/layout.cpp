/*
 * Measures and places UI elements from the top down. LayoutSubtree gives an element its rectangle,
 * fits it to its content if asked, lets its group place the children, and then descends. Groups
 * write the anchors, size and position of the children; the children's rectangles follow when the
 * descent reaches them. Measuring goes the other way, with PreferredSizeOf and the groups'
 * PreferredSize calling each other down the tree.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Measuring and arranging both use this list, so they agree on which children count. A child with
// ignoreLayout is left out here but is still laid out by its own anchors in LayoutSubtree.
std::vector<RectTransform*> LaidChildren(const RectTransform& self) {
    std::vector<RectTransform*> out;
    const Object& owner = self.Owner();
    for (int i = 0; i < owner.ChildCount(); ++i) {
        Object* child = owner.Child(i);
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        if (auto* element = child->GetComponent<LayoutElement>(); element && element->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Places a child by its top-left corner in the group's local space with the given size.
void PlaceChild(RectTransform& child, const RectTransform& group, Vec2 topLeft, Vec2 size) {
    const Rect g = group.LocalRect();
    // With both anchors on the group's top left corner the anchors add no size, so the size delta
    // is the full size. The child's own anchors are overwritten.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vec2 pivot = child.Pivot();
    // The position is that of the pivot, measured from the corner. In a group with left 0 and top
    // 100, a 40 by 20 child at (10, 90) with a central pivot gets (30, -20).
    child.SetAnchoredPosition({topLeft.x - g.x + size.x * pivot.x, topLeft.y - g.YMax() - size.y * (1 - pivot.y)});
}

}  // namespace

// Takes the first source that applies: an active group, text, a valid sprite, or else the declared
// size. A LayoutElement can then override either axis, a negative value meaning unset.
Vec2 PreferredSizeOf(const RectTransform& element, float width) {
    const Object& owner = element.Owner();
    Vec2 size = element.DeclaredSize();
    if (const auto* group = owner.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
        size = group->PreferredSize(element);
    } else if (const auto* text = owner.GetComponent<UiText>()) {
        // A width of 0 or less means no width is given, so the text reports its own.
        size = width > 0 ? Vec2{width, text->PreferredHeight(width)} : Vec2{text->PreferredWidth(), text->PreferredHeight(0)};
    } else if (const auto* image = owner.GetComponent<UiImage>(); image && image->GetSprite().Valid()) {
        size = image->NativeSize();
    }
    if (const auto* e = owner.GetComponent<LayoutElement>()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

Vec2 LinearLayoutGroup::PreferredSize(const RectTransform& self) const {
    const bool horizontal = axis_ == LayoutAxis::Horizontal;
    float along = 0, across = 0;
    const auto children = LaidChildren(self);
    for (const RectTransform* child : children) {
        const bool controlAlong = horizontal ? controlWidth : controlHeight;
        const bool controlAcross = horizontal ? controlHeight : controlWidth;
        // In a vertical group the children are measured at the inner width, so wrapped text
        // reports its real height. This uses the group's current size, which must therefore be
        // laid out already. In a row, 0 leaves the width open.
        const float crossWidth = horizontal ? 0 : self.Size().x - padding.left - padding.right;
        const Vec2 own = child->DeclaredSize();
        const Vec2 preferred = PreferredSizeOf(*child, controlWidth ? crossWidth : own.x);
        // On either axis this comes down to controlWidth for x and controlHeight for y.
        const Vec2 used{(horizontal ? controlAlong : controlAcross) ? preferred.x : own.x,
                        (horizontal ? controlAcross : controlAlong) ? preferred.y : own.y};
        along += horizontal ? used.x : used.y;
        across = std::max(across, horizontal ? used.y : used.x);
    }
    // There is one gap fewer than children: three of 30 with spacing 5 and padding of 10 at both
    // ends need 90 + 10 + 20 = 120.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return horizontal ? Vec2{along + padX, across + padY} : Vec2{across + padX, along + padY};
}

// Sizes are settled first, because the spare space and the starting point depend on their total.
void LinearLayoutGroup::Arrange(RectTransform& self) const {
    const bool horizontal = axis_ == LayoutAxis::Horizontal;
    const Rect r = self.LocalRect();
    const Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const auto children = LaidChildren(self);
    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* child : children) {
        Vec2 size = child->DeclaredSize();
        const Vec2 preferred = PreferredSizeOf(*child, controlWidth ? (horizontal ? 0 : inner.x) : size.x);
        // Expanding across the axis fills the inner size at once. Along the axis the preferred
        // size is taken first and the spare space is shared out later.
        if (controlWidth) size.x = horizontal ? preferred.x : (expandWidth ? inner.x : preferred.x);
        if (controlHeight) size.y = horizontal ? (expandHeight ? inner.y : preferred.y) : preferred.y;
        sizes.push_back(size);
        total += horizontal ? size.x : size.y;
    }
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    const float innerAlong = horizontal ? inner.x : inner.y;
    float spare = innerAlong - total;
    const bool expandAlong = horizontal ? (controlWidth && expandWidth) : (controlHeight && expandHeight);
    // With 300 available and three children of 80 without spacing, 60 is spare and each becomes
    // 100. With a negative spare the children keep their size and overflow.
    if (expandAlong && spare > 0 && !children.empty()) {
        const float share = spare / static_cast<float>(children.size());
        for (Vec2& s : sizes) (horizontal ? s.x : s.y) += share;
        spare = 0;
    }
    // The cursor runs down from the top in a column, so alignment.y = 1 starts at the top and 0 at
    // the bottom. With 40 spare, 0.5 starts at 20. An overfull group starts at 0.
    float cursor = (horizontal ? alignment.x : 1 - alignment.y) * std::max(0.0f, spare);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        Vec2 topLeft;
        if (horizontal) {
            const float freeY = inner.y - s.y;
            topLeft = {r.x + padding.left + cursor, r.YMax() - padding.top - (1 - alignment.y) * freeY};
            cursor += s.x + spacing;
        } else {
            const float freeX = inner.x - s.x;
            topLeft = {r.x + padding.left + alignment.x * freeX, r.YMax() - padding.top - cursor};
            cursor += s.y + spacing;
        }
        PlaceChild(*children[i], self, topLeft, s);
    }
}

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0) return columns;
    const float inner = width - padding.left - padding.right;
    // n cells need only n - 1 gaps, so one gap is added to the width before dividing. For 320 with
    // cells of 100 and spacing 10, 330 / 110 gives 3, where 320 / 110 would give 2. A narrow group
    // still gets one column.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::PreferredSize(const RectTransform& self) const {
    const int count = static_cast<int>(LaidChildren(self).size());
    const int cols = columns > 0 ? columns : ColumnsFor(self.Size().x);
    // Rounds up, so a part-filled row counts: 7 children in 3 columns take 3 rows.
    const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    // Columns that no child reaches add no width: 2 children with 5 columns measure two cells.
    const int usedCols = std::min(cols, count);
    auto span = [](int n, float cell, float gap) { return n == 0 ? 0 : n * cell + (n - 1) * gap; };
    return {span(usedCols, cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(RectTransform& self) const {
    const Rect r = self.LocalRect();
    const int cols = ColumnsFor(r.width);
    const auto children = LaidChildren(self);
    for (size_t i = 0; i < children.size(); ++i) {
        // Fills row by row: with 3 columns, index 4 lands in row 1, column 1.
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        const Vec2 topLeft{r.x + padding.left + col * (cellSize.x + spacing.x),
                           r.YMax() - padding.top - row * (cellSize.y + spacing.y)};
        PlaceChild(*children[i], self, topLeft, cellSize);
    }
}

void LayoutSubtree(RectTransform& element, const Rect& parentRect) {
    // Must come first, since the fitter and the group below read the element's current size.
    element.ApplyLayout(parentRect);
    if (const auto* fitter = element.Owner().GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) {
        // This is the part of the size that comes from the anchors, so the delta has to make up
        // the rest. An element stretched over 200 that prefers 150 gets a delta of -50.
        const Vec2 span{element.Size().x - element.SizeDelta().x, element.Size().y - element.SizeDelta().y};
        Vec2 delta = element.SizeDelta();
        if (fitter->fitWidth) {
            delta.x = PreferredSizeOf(element, 0).x - span.x;
            element.SetSizeDelta(delta);
            // Applied before the height is fitted, because the height of wrapped text depends on
            // the new width.
            element.ApplyLayout(parentRect);
        }
        if (fitter->fitHeight) {
            delta.y = PreferredSizeOf(element, element.Size().x).y - span.y;
            element.SetSizeDelta(delta);
            element.ApplyLayout(parentRect);
        }
    }
    // Runs after fitting, so the children are placed in the final rectangle, and before the
    // descent, which turns their new values into rectangles.
    if (const auto* group = element.Owner().GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
        group->Arrange(element);
    const Object& owner = element.Owner();
    for (int i = 0; i < owner.ChildCount(); ++i) {
        Object* child = owner.Child(i);
        if (!child->ActiveSelf()) continue;
        // A child without a RectTransform ends the descent, so elements further below it are not
        // reached.
        if (auto* rt = child->GetComponent<RectTransform>()) LayoutSubtree(*rt, element.LocalRect());
    }
}

// The parent's rectangle is taken as it stands and is not recomputed. An element without a parent
// rectangle is laid out against its own current one.
void ForceRebuildLayout(RectTransform& element) {
    const RectTransform* parent = element.ParentRect();
    LayoutSubtree(element, parent ? parent->LocalRect() : element.LocalRect());
}

}  // namespace engine

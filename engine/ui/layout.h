#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class RectTransform;

/// Overrides an element's sizes for layout groups; a negative value means "not set".
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;  ///< the groups skip this element
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<LayoutElement>(*this); }
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Where a group places its children when they do not fill it (x: 0 left .. 1 right,
/// y: 0 bottom .. 1 top).
struct ChildAlignment {
    float x = 0, y = 1;
};

/// Base of the groups: arranges the active children that carry a RectTransform.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment alignment;
    /// The group's own preferred size (from its children) for fitters and parent groups.
    virtual Vec2 PreferredSize(const RectTransform& self) const = 0;
    /// Places the children inside the group's current rectangle.
    virtual void Arrange(RectTransform& self) const = 0;
};

enum class LayoutAxis { Horizontal, Vertical };

/// Children in a row (Horizontal) or a column (Vertical, top to bottom).
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(LayoutAxis axis) : axis_(axis) {}
    float spacing = 0;
    bool controlWidth = false;   ///< children get their preferred (and expanded) width
    bool controlHeight = false;
    bool expandWidth = false;    ///< with control: children share the spare width
    bool expandHeight = false;
    LayoutAxis Axis() const { return axis_; }

    Vec2 PreferredSize(const RectTransform& self) const override;
    void Arrange(RectTransform& self) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<LinearLayoutGroup>(*this); }

private:
    LayoutAxis axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(LayoutAxis::Horizontal) {}
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(LayoutAxis::Vertical) {}
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

/// Children in cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    /// Columns per row; 0: as many as fit the width.
    int columns = 0;

    int ColumnsFor(float width) const;
    Vec2 PreferredSize(const RectTransform& self) const override;
    void Arrange(RectTransform& self) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<GridLayoutGroup>(*this); }
};

/// Sizes its element to its preferred size (texts: their height at the current width).
class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = true;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<ContentSizeFitter>(*this); }
};

/// An element's preferred size: its LayoutElement, else its group, else its text, else its
/// image's native size, else its current size. `width` is the width a text wraps at.
Vec2 PreferredSizeOf(const RectTransform& element, float width);

/// Lays out `element` inside `parentRect` and then its whole subtree (groups and fitters too).
void LayoutSubtree(RectTransform& element, const Rect& parentRect);
/// Lays out an element's subtree again at once from its parent's current rectangle.
void ForceRebuildLayout(RectTransform& element);

}  // namespace engine

/*
 * Checks where rectangles end up, from the bare anchor formula to whole layout groups. The formula
 * and the canvas scaler are tested as plain calculations over tables of cases. The other tests
 * build real objects, force a layout and then read the resulting sizes and positions. Layout
 * results must be read after such a forced update, because setters only change its inputs. The
 * last two tests cover the native size of images and links in text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

struct LayoutCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and use only letters, digits and underscores.
    const char* name;
    // Anchors and pivot are fractions, of the parent and of the rectangle itself, with y pointing
    // up. The other two are in units.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // in the parent's space; the parent is (-100, -50) 200 x 100
};

class RectLayoutMath : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutMath, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    const Rect parent{-100, -50, 200, 100};
    // The size is the span between the anchors plus sizeDelta. The pivot lands on the point that
    // its own fraction picks between the anchors, moved by anchoredPosition.
    const auto result = engine::ComputeRectLayout(parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
    EXPECT_FLOAT_EQ(result.rect.x, c.expected.x);
    EXPECT_FLOAT_EQ(result.rect.y, c.expected.y);
    EXPECT_FLOAT_EQ(result.rect.width, c.expected.width);
    EXPECT_FLOAT_EQ(result.rect.height, c.expected.height);
    // The pivot lies at its normalised point of the result.
    EXPECT_FLOAT_EQ(result.pivotPos.x, result.rect.x + result.rect.width * c.pivot.x);
    EXPECT_FLOAT_EQ(result.pivotPos.y, result.rect.y + result.rect.height * c.pivot.y);
}

// Take top_left_corner_pivot: the anchor is the parent's corner (-100, 50), and moving it by (5,
// -5) puts the pivot at (-95, 45). The pivot is the top-left corner of a rectangle 10 high, so its
// lower edge is at 35. In half_anchors_pivot_weighted the anchors span 100 units of width, and
// sizeDelta makes that 110.
INSTANTIATE_TEST_SUITE_P(
    AnchorPivotCases, RectLayoutMath,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {-20, -10, 40, 20}},
        LayoutCase{"centred_moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, -5}, {-10, -15, 40, 20}},
        LayoutCase{"top_left_corner_pivot", {0, 1}, {0, 1}, {0, 1}, {30, 10}, {5, -5}, {-95, 35, 30, 10}},
        LayoutCase{"bottom_right_centre_pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {30, 10}, {0, 0}, {85, -55, 30, 10}},
        LayoutCase{"pivot_top_right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {40, 20}, {0, 0}, {-40, -20, 40, 20}},
        LayoutCase{"stretch_full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
        LayoutCase{"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}},
        LayoutCase{"stretch_x_fixed_height_top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-100, 20, 200, 30}},
        LayoutCase{"stretch_y_left_strip", {0, 0}, {0, 1}, {0, 0.5f}, {25, 0}, {10, 0}, {-90, -50, 25, 100}},
        LayoutCase{"half_anchors_pivot_weighted", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {10, 0}, {0, 0}, {-50, -50, 110, 50}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class RectTransformLayout : public lumeko::testing::UiFixture {};

TEST_F(RectTransformLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    engine::RectTransform& rt = engine::CreateUiObject(Root(), "panel");
    rt.StretchToParent();
    rt.SetOffsetMin({10, 20});
    // Offsets are measured from the matching parent corner, so negative values pull the upper
    // right corner inwards. The width loses 10 + 30 and the height 20 + 40.
    rt.SetOffsetMax({-30, -40});
    canvas_->ForceUpdate();
    const Rect r = rt.LocalRect();
    EXPECT_FLOAT_EQ(r.width, 1280 - 40);
    EXPECT_FLOAT_EQ(r.height, 720 - 60);
    // The corners stay where the offsets put them in the canvas.
    const engine::Vec3 p = rt.Owner().LocalPosition();
    // The local rectangle is measured from the object's position, so the two are added to get the
    // edge in the canvas, whose left edge is at -640.
    EXPECT_FLOAT_EQ(p.x + r.x, -640 + 10);
    EXPECT_FLOAT_EQ(p.y + r.YMax(), 360 - 40);
}

TEST_F(RectTransformLayout, NestedStretchFollowsTheParentAndWorldRectIsInScreenPixels) {
    engine::RectTransform& panel = engine::CreateUiObject(Root(), "panel");
    panel.SetFixed({0, 0}, {400, 200}, {0, 0}, {0, 0});
    engine::RectTransform& fill = engine::CreateUiObject(panel.Owner(), "fill");
    fill.StretchToParent();
    // Moves only the lower left corner: 400 x 200 shrinks to 390 x 190, and the corner lands 10
    // pixels from the left and the bottom of the screen.
    fill.SetOffsetMin({10, 10});
    canvas_->ForceUpdate();
    EXPECT_FLOAT_EQ(fill.Size().x, 390);
    EXPECT_FLOAT_EQ(fill.Size().y, 190);
    const Rect world = fill.WorldRect();
    EXPECT_NEAR(canvas_->WorldToScreen({world.x, world.y, 0}).x, 10, 1e-2);
    EXPECT_NEAR(canvas_->WorldToScreen({world.x, world.y, 0}).y, 10, 1e-2);
}

TEST_F(RectTransformLayout, ImmediateRebuildAppliesAChangeWithoutAFrame) {
    engine::RectTransform& rt = engine::CreateUiObject(Root(), "box");
    rt.SetFixed({0.5f, 0.5f}, {10, 10});
    canvas_->ForceUpdate();
    rt.SetSizeDelta({50, 70});
    // Applies the new size at once; no canvas update runs between the setter and the check.
    engine::ForceRebuildLayout(rt);
    EXPECT_EQ(rt.Size(), (Vec2{50, 70}));
}

// A match of 0 follows the width and 1 the height, compared with a design size of 1280 x 720. A
// 2560 x 1080 screen gives 2560 / 1280 = 2 by width and 1080 / 720 = 1.5 by height.
struct ScalerCase {
    Vec2 screen;
    float match;
    float scale;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerCases, MatchesWidthOrHeight) {
    engine::CanvasScaler scaler;
    scaler.SetMatchWidthOrHeight(GetParam().match);
    EXPECT_NEAR(scaler.ScaleFor(GetParam().screen), GetParam().scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerCases,
                         ::testing::Values(ScalerCase{{1280, 720}, 0, 1}, ScalerCase{{2560, 1440}, 1, 2},
                                           ScalerCase{{2560, 1080}, 0, 2}, ScalerCase{{2560, 1080}, 1, 1.5f},
                                           ScalerCase{{640, 720}, 0, 0.5f}, ScalerCase{{640, 720}, 1, 1},
                                           // Between, the scales blend geometrically: sqrt(2 * 1.5).
                                           ScalerCase{{2560, 1080}, 0.5f, 1.7320508f}));

class LayoutGroups : public lumeko::testing::UiFixture {
protected:
    // Makes a centred child of a fixed size. Inside a layout group its position, and where the
    // group controls it also its size, is then overwritten.
    engine::RectTransform& Child(engine::Object& parent, const std::string& name, Vec2 size) {
        engine::RectTransform& rt = engine::CreateUiObject(parent, name);
        rt.SetFixed({0.5f, 0.5f}, size);
        return rt;
    }
    // Top-left corner of a child in its parent's rectangle space (y down from the top).
    static Vec2 TopLeftInParent(const engine::RectTransform& child) {
        const engine::RectTransform* parent = child.ParentRect();
        const engine::Vec3 p = child.Owner().LocalPosition();
        const Rect r = child.LocalRect(), pr = parent->LocalRect();
        // Turns two y-up rectangles into a distance from the top. With centred pivots, a 100 x 40
        // child at (-90, 210) in a 300 x 500 parent gives x = -90 - 50 + 150 = 10 and y = 250 -
        // (210 + 20) = 20. The child must have a parent rectangle.
        return {p.x + r.x - pr.x, pr.YMax() - (p.y + r.YMax())};
    }
};

TEST_F(LayoutGroups, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    engine::RectTransform& column = Child(Root(), "column", {300, 500});
    auto& group = column.Owner().AddComponent<engine::VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    auto& a = Child(column.Owner(), "a", {100, 40});
    auto& b = Child(column.Owner(), "b", {80, 60});
    auto& hidden = Child(column.Owner(), "hidden", {80, 60});
    // An inactive child takes neither height nor spacing. If it counted, c would start at 195
    // instead of 130.
    hidden.Owner().SetActive(false);
    auto& c = Child(column.Owner(), "c", {50, 30});
    canvas_->ForceUpdate();
    EXPECT_EQ(TopLeftInParent(a), (Vec2{10, 20}));
    // 20 of padding, 40 for a and 5 of spacing make 65. Another 60 + 5 put c at 130.
    EXPECT_EQ(TopLeftInParent(b), (Vec2{10, 65}));
    EXPECT_EQ(TopLeftInParent(c), (Vec2{10, 130}));
    EXPECT_EQ(c.Size(), (Vec2{50, 30}));
    // The width is the widest child, 100, plus 10 of padding on each side. The height adds up only
    // the active children.
    EXPECT_EQ(group.PreferredSize(column), (Vec2{120, 20 + 40 + 5 + 60 + 5 + 30}));
}

TEST_F(LayoutGroups, HorizontalControlledWidthsShareTheSpareSpace) {
    engine::RectTransform& row = Child(Root(), "row", {400, 100});
    auto& group = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    // Control lets the group set the children's sizes, and expand hands out the space left over,
    // so the 1 x 1 sizes below do not matter.
    group.controlWidth = group.controlHeight = group.expandWidth = group.expandHeight = true;
    auto& a = Child(row.Owner(), "a", {1, 1});
    a.Owner().AddComponent<engine::LayoutElement>().preferredWidth = 100;
    auto& b = Child(row.Owner(), "b", {1, 1});
    b.Owner().AddComponent<engine::LayoutElement>().preferredWidth = 50;
    canvas_->ForceUpdate();
    // Spare width 400 - 150 - 10 = 240, shared equally.
    EXPECT_FLOAT_EQ(a.Size().x, 220);
    EXPECT_FLOAT_EQ(b.Size().x, 170);
    EXPECT_FLOAT_EQ(b.Size().y, 100);
    // a ends at 220 and the spacing adds 10.
    EXPECT_EQ(TopLeftInParent(b), (Vec2{230, 0}));
}

TEST_F(LayoutGroups, GridFillsRowsAndWrapsAtTheWidth) {
    engine::RectTransform& grid = Child(Root(), "grid", {350, 400});
    auto& group = grid.Owner().AddComponent<engine::GridLayoutGroup>();
    group.cellSize = {100, 50};
    group.spacing = {10, 20};
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Child(grid.Owner(), "cell" + std::to_string(i), {1, 1}));
    canvas_->ForceUpdate();
    // Three cells and two gaps take 320 of the 350 units; a fourth would need 430.
    EXPECT_EQ(group.ColumnsFor(350), 3);
    EXPECT_EQ(TopLeftInParent(*cells[2]), (Vec2{220, 0}));
    // The fourth cell starts the second row, one cell height and one gap down: 50 + 20.
    EXPECT_EQ(TopLeftInParent(*cells[3]), (Vec2{0, 70}));
    EXPECT_EQ(cells[4]->Size(), (Vec2{100, 50}));
    // The columns in use, not the grid's own width, set the 320. Two rows and one gap make 120.
    EXPECT_EQ(group.PreferredSize(grid), (Vec2{320, 120}));
}

TEST_F(LayoutGroups, TextDrivenHeightsGrowWithTheTextAndPushSiblingsDown) {
    engine::RectTransform& column = Child(Root(), "column", {300, 100});
    // With the pivot at the top edge, the column keeps its top in place as its height changes.
    column.SetPivot({0.5f, 1});
    auto& group = column.Owner().AddComponent<engine::VerticalLayoutGroup>();
    group.controlWidth = group.controlHeight = group.expandWidth = true;
    // Lets the column take its height from its children, so the 100 given above does not last.
    column.Owner().AddComponent<engine::ContentSizeFitter>().fitHeight = true;
    auto& text = engine::CreateText(column.Owner(), "text", {1, 1}, "short", 24);
    auto& below = Child(column.Owner(), "below", {1, 1});
    below.Owner().AddComponent<engine::LayoutElement>().preferredHeight = 10;
    canvas_->ForceUpdate();
    const float oneLine = text.Rect()->Size().y;
    // Guards the comparison below, which would hold for any wrapped height if one line measured
    // zero.
    ASSERT_GT(oneLine, 0);
    text.SetText("a much longer sentence that cannot fit on one line of three hundred units at this size");
    canvas_->ForceUpdate();
    const float wrapped = text.Rect()->Size().y;
    // At least two lines, with one unit of slack for rounding in the line height.
    EXPECT_GE(wrapped, 2 * oneLine - 1);
    EXPECT_FLOAT_EQ(text.Rect()->Size().x, 300);
    EXPECT_FLOAT_EQ(TopLeftInParent(below).y, wrapped);
    // There is no padding or spacing, so the column is exactly the text plus the 10 units of the
    // element below it.
    EXPECT_FLOAT_EQ(column.Size().y, wrapped + 10);
}

}  // namespace

namespace {

class UiGraphics : public lumeko::testing::UiFixture {};

TEST_F(UiGraphics, NativeSizeTakesTheSpritePixelsTimesTheMultiplier) {
    auto& image = Box("image", {0, 0}, {10, 10});
    image.SetNativeSize();  // no sprite: unchanged
    canvas_->ForceUpdate();
    EXPECT_EQ(image.Rect()->Size(), (engine::Vec2{10, 10}));
    auto texture = engine::Texture::Create(engine::Image(64, 32, {255, 255, 255, 255}));
    image.SetSprite(engine::Sprite(texture, {0, 0, 40, 20}));
    image.SetPixelsPerUnitMultiplier(2);
    image.SetNativeSize();
    canvas_->ForceUpdate();
    // The size comes from the sprite's 40 x 20 region, not from the 64 x 32 texture, and the
    // multiplier doubles it.
    EXPECT_EQ(image.Rect()->Size(), (engine::Vec2{80, 40}));
}

TEST_F(UiGraphics, LinksAreFoundUnderAWorldPoint) {
    auto& text = engine::CreateText(Root(), "text", {600, 60}, "<link=\"terms\">Terms</link> and more words", 32);
    canvas_->ForceUpdate();
    const engine::Rect r = text.Rect()->WorldRect();
    // Half of the 32-unit font size below the top edge, which falls inside the first line.
    const float middle = r.y + r.height - 16;  // the first line
    // 10 units in is still within the link's first letters, while 400 lies well past its five
    // letters.
    EXPECT_EQ(text.LinkAtWorld({r.x + 10, middle, 0}), "terms");
    EXPECT_EQ(text.LinkAtWorld({r.x + 400, middle, 0}), "");
    EXPECT_EQ(text.LinkAtWorld({r.x + 10, r.y - 20, 0}), "");  // below the text
}

}  // namespace

/*
 * Checks the boxes that link tags leave in a layout, and the lookup from a point back to a link
 * id. LinkRects gives the boxes of one id, LinkAt the id under a point or an empty string outside;
 * the tests take points from the boxes to hold the two together. Box edges are whole pixels stored
 * as floats, so exact comparison works.
 */
#include <gtest/gtest.h>

#include "engine/text/text_layout.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using engine::LayoutText;
using engine::TextRect;
using lumeko::testing::SharedFonts;
using lumeko::testing::WidthOf;

float CentreX(const TextRect& r) { return r.x + r.width / 2; }
float CentreY(const TextRect& r) { return r.y + r.height / 2; }

TEST(Links, BoxCoversTheLinkGlyphsOnItsLine) {
    const engine::TextLayout layout =
        LayoutText(SharedFonts(), "Tap <link=\"shop\">here</link> now", {}, 0, 0);
    const std::vector<TextRect> rects = layout.LinkRects("shop");
    ASSERT_EQ(rects.size(), 1u);
    const TextRect& box = rects[0];
    const int space = SharedFonts().Get("NotoSans-Regular", 32)->Advance(U' ');
    EXPECT_EQ(box.x, static_cast<float>(WidthOf("Tap") + space));
    EXPECT_EQ(box.width, static_cast<float>(WidthOf("here")));
    EXPECT_EQ(box.y, 0.0f);
    EXPECT_EQ(box.height, static_cast<float>(layout.lines[0].height));

    EXPECT_EQ(layout.LinkAt(CentreX(box), CentreY(box)), "shop");
    // Boxes are half open: the left and top edges belong to the link, the point at x + width no
    // longer does, so neighbours that touch do not both claim it.
    EXPECT_EQ(layout.LinkAt(box.x, box.y), "shop");
    EXPECT_EQ(layout.LinkAt(box.x - 1, CentreY(box)), "");
    EXPECT_EQ(layout.LinkAt(box.x + box.width, CentreY(box)), "");
    EXPECT_EQ(layout.LinkAt(CentreX(box), box.height + 1), "");
    EXPECT_TRUE(layout.LinkRects("other").empty());
}

TEST(Links, WrappedLinkHasABoxPerLine) {
    // Limited to the width of "go one", the text breaks into three lines and the link spans the
    // first two. The space at the break belongs to neither box.
    const engine::TextLayout layout =
        LayoutText(SharedFonts(), "go <link=a>one two</link> end", {}, WidthOf("go one"), 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    const std::vector<TextRect> rects = layout.LinkRects("a");
    ASSERT_EQ(rects.size(), 2u);
    const int space = SharedFonts().Get("NotoSans-Regular", 32)->Advance(U' ');
    EXPECT_EQ(rects[0].x, static_cast<float>(WidthOf("go") + space));
    EXPECT_EQ(rects[0].width, static_cast<float>(WidthOf("one")));
    EXPECT_EQ(rects[1].x, 0.0f);
    EXPECT_EQ(rects[1].y, static_cast<float>(layout.lines[1].top));
    EXPECT_EQ(rects[1].width, static_cast<float>(WidthOf("two")));
    for (const TextRect& r : rects) EXPECT_EQ(layout.LinkAt(CentreX(r), CentreY(r)), "a");
    EXPECT_EQ(layout.LinkAt(1, CentreY(rects[0])), "");
}

TEST(Links, NeighbouringAndNestedLinksKeepTheirIds) {
    engine::TextStyle style;
    style.horizontal = engine::HorizontalAlign::Center;
    const engine::TextLayout layout = LayoutText(
        SharedFonts(), "<link=left>AA</link><link=right>BB<link=inner>CC</link></link>", style, 600, 100);
    ASSERT_EQ(layout.links.size(), 3u);
    const float y = CentreY(layout.links[0].rect);
    // Centring moves the line away from 0, so these probes fail if boxes ignore the alignment
    // offset.
    const float x0 = static_cast<float>(layout.lines[0].x);
    EXPECT_EQ(layout.links[0].rect.x, x0);
    EXPECT_EQ(layout.LinkAt(x0 + 1, y), "left");
    EXPECT_EQ(layout.LinkAt(x0 + WidthOf("AA") + 1, y), "right");
    // CC lies inside both right and inner; the innermost id wins.
    EXPECT_EQ(layout.LinkAt(x0 + WidthOf("AABB") + 1, y), "inner");
    EXPECT_EQ(layout.LinkAt(x0 - 1, y), "");
}

}  // namespace

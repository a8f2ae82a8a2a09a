/*
 * Checks which of two overlapping sprites ends up on top. The table runs one small scene through
 * the sorting rules: the layer decides first, then the order within it, then the place in the
 * hierarchy, where later siblings and children are drawn over what came before. The last test
 * changes an order between two frames to show that sorting is not fixed when a sprite is created.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

struct OverlapCase {
    const char* name;
    int redLayer, redOrder;
    int blueLayer, blueOrder;
    bool blueFirstInHierarchy;
    // Wins over blueFirstInHierarchy, since a child cannot exist before its parent.
    bool blueChildOfRed;
    Rgba8 expectedOnTop;
};

class SortingRenderTest : public RenderFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SortingRenderTest, OverlapShowsTheOneDrawnLast) {
    const OverlapCase& c = GetParam();
    engine::SpriteRenderer* red = nullptr;
    engine::SpriteRenderer* blue = nullptr;
    // Creation order is what sets the place in the hierarchy, so the branches differ in who is
    // added first or to whom. Red sits at the origin, so blue covers the same spot as a child or
    // as a sibling.
    if (c.blueChildOfRed) {
        red = &AddSprite("red", kRed, {0, 0}, c.redOrder);
        blue = &AddSprite("blue", kBlue, {0.5f, 0}, c.blueOrder, &red->Owner());
    } else if (c.blueFirstInHierarchy) {
        blue = &AddSprite("blue", kBlue, {0.5f, 0}, c.blueOrder);
        red = &AddSprite("red", kRed, {0, 0}, c.redOrder);
    } else {
        red = &AddSprite("red", kRed, {0, 0}, c.redOrder);
        blue = &AddSprite("blue", kBlue, {0.5f, 0}, c.blueOrder);
    }
    red->SetSortingLayer(c.redLayer);
    blue->SetSortingLayer(c.blueLayer);
    Draw();
    // Red spans x -0.5..0.5 and blue 0..1, so they share 0..0.5 and this is its middle.
    EXPECT_TRUE(Near(At({0.25f, 0}), c.expectedOnTop)) << "overlap";
    EXPECT_TRUE(Near(At({-0.4f, 0}), kRed)) << "red alone";
    EXPECT_TRUE(Near(At({0.9f, 0}), kBlue)) << "blue alone";
    EXPECT_TRUE(Near(At({3, 3}), kBackground)) << "nothing drawn";
}

// Several rows come in pairs that differ in one thing, such as order 2 against 2 with blue created
// second and then first. LayerBeatsOrder gives red order -10 against blue's 10, so red can win
// through its layer alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingRenderTest,
    ::testing::Values(
        OverlapCase{"HigherOrderOnTopThoughEarlier", 0, 0, 0, 5, true, false, kBlue},
        OverlapCase{"LowerOrderBelowThoughLater", 0, 3, 0, 1, false, false, kRed},
        OverlapCase{"SameOrderLaterSiblingOnTop", 0, 2, 0, 2, false, false, kBlue},
        OverlapCase{"SameOrderEarlierSiblingBelow", 0, 2, 0, 2, true, false, kRed},
        OverlapCase{"LayerBeatsOrder", 1, -10, 0, 10, false, false, kRed},
        OverlapCase{"ChildAfterParentAtSameOrder", 0, 0, 0, 0, false, true, kBlue},
        OverlapCase{"NegativeOrderChildBehindParent", 0, 0, 0, -1, false, true, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, OrderChangedAtRunTimeRedrawsOnTop) {
    auto& red = AddSprite("red", kRed, {0, 0}, 1);
    AddSprite("blue", kBlue, {0.5f, 0}, 0);
    Draw();
    ASSERT_TRUE(Near(At({0.25f, 0}), kRed));
    // Red goes from one above blue's order 0 to one below it.
    red.SetSortingOrder(-1);
    Draw();
    EXPECT_TRUE(Near(At({0.25f, 0}), kBlue));
}

}  // namespace
}  // namespace lumeko::testing

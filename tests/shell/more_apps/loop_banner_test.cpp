/*
 * Checks the endless banner row: the arithmetic that turns a content offset into a page, the
 * layout after Init, and what dragging and releasing do. Banners stand 782 units apart, and the
 * content moves towards negative x as pages advance. The naked page goes on counting past the last
 * banner, while the current page is that number wrapped to the banner count. The carousel tests
 * fill the fixture's row with Init, step frames so that it can react, and call Clear before
 * filling it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "shell/more_apps/loop_banner.h"
#include "tests/shell/more_apps/more_apps_fixture.h"

namespace lumeko::testing {
namespace {

using MoreApp::NakedPageIndex;
using MoreApp::PageIndex;

TEST(LoopBannerPagesTest, NakedAndWrappedPageIndices) {
    struct Case {
        float x;
        int naked;
        int pageOfThree;
    };
    // The naked index is the nearest multiple of 782, with the sign turned round. The switch comes
    // at half a width: -390 is still page 0 and -391 is page 1, while on the other side 391.5
    // gives -1. Wrapping keeps the result in range for negative pages too: with three banners -1
    // becomes 2 and -3 becomes 0, and 128 becomes 2 because 126 is a multiple of 3.
    const std::vector<Case> cases = {
        {0, 0, 0},     {-390, 0, 0},    {-392, 1, 1}, {-470, 1, 1}, {-782, 1, 1},  {-1564, 2, 2},
        {-3910, 5, 2}, {391.5f, -1, 2}, {500, -1, 2}, {-391, 1, 1}, {2346, -3, 0}, {-100000, 128, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(NakedPageIndex(c.x, 782), c.naked);
        EXPECT_EQ(PageIndex(NakedPageIndex(c.x, 782), 3), c.pageOfThree);
    }
    EXPECT_EQ(PageIndex(7, 0), 0) << "no banners";
    EXPECT_EQ(PageIndex(-4, 2), 0);
    EXPECT_EQ(PageIndex(-3, 2), 1);
}

using LoopBannerTest = MoreAppsFixture;

TEST_F(LoopBannerTest, InitLaysOutTheRowWithOneBannerWaitingOnTheLeft) {
    struct Case {
        std::vector<std::string> packages;
        std::vector<std::string> row;
        bool scrolls;
    };
    // Two banners are laid out twice, since one of each could not fill the view and also wait on
    // both sides. Three are enough as they are, with the last placed at -782. A single banner has
    // nothing to loop to, so scrolling goes off, and the app's own package is dropped before that
    // count is made.
    const std::vector<Case> cases = {
        {{"A"}, {"A@0"}, false},
        {{"A", kOwnApp}, {"A@0"}, false},
        {{"A", "B"}, {"B@-782", "A@0", "B@782", "A@1564"}, true},
        {{"A", "B", "C"}, {"C@-782", "A@0", "B@782"}, true},
        {{}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.size());
        MoreApp::LoopBanner& carousel = Carousel();
        // The same carousel serves each case, and a single banner turns scrolling off. Turning it
        // on again here keeps that from leaking into the next case, and shows that an empty list
        // leaves the setting alone.
        carousel.targetScroll->SetHorizontal(true);
        carousel.Init(Banners(c.packages));
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(carousel.targetScroll->Horizontal(), c.scrolls);
        engine_.Step(5);
        EXPECT_EQ(Row(), c.row) << "at rest nothing moves";
        EXPECT_EQ(carousel.currentPage, 0);
        carousel.Clear();
        engine_.Step();
        EXPECT_TRUE(carousel.bannerList.empty());
    }
}

TEST_F(LoopBannerTest, BannersShowTheirRecordAndTheTemplateStaysHidden) {
    MoreApp::LoopBanner& carousel = Carousel();
    carousel.Init(Banners({"A", "B", "C"}));
    EXPECT_FALSE(carousel.bannerTemplate->Owner().ActiveSelf());
    for (const auto& banner : carousel.bannerList) {
        EXPECT_TRUE(banner->Owner().ActiveSelf());
        auto* text = banner->Owner().GetComponentInChildren<engine::UiText>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), "about " + banner->Owner().Name());
    }
    EXPECT_EQ(carousel.ContentCount(), 3);
}

TEST_F(LoopBannerTest, ReleasedDragGlidesToTheNearestBanner) {
    struct Case {
        float releasedAt;
        float restsAt;
        int page;
    };
    // The offsets lie on either side of the half width of 391. For example, -1200 is 1.53 widths
    // along, so it goes on to page 2 at -1564, while 300 is less than half a width and falls back
    // to 0.
    for (const Case& c : {Case{-470, -782, 1}, Case{-380, 0, 0}, Case{300, 0, 0}, Case{-1200, -1564, 2}}) {
        SCOPED_TRACE(c.releasedAt);
        MoreApp::LoopBanner& carousel = Carousel();
        carousel.Init(Banners({"A", "B", "C"}));
        std::vector<int> reported;
        carousel.onChangePage = [&](int page) { reported.push_back(page); };
        carousel.OnBeginDrag();
        Content().SetAnchoredPosition({c.releasedAt, 0});
        engine_.Step();
        carousel.OnEndDrag();
        engine_.StepSeconds(2);
        EXPECT_FLOAT_EQ(Content().AnchoredPosition().x, c.restsAt) << "snapped exactly";
        EXPECT_EQ(carousel.currentPage, c.page);
        // A drag that returns to page 0 may never change the page, so a report is required just
        // for the other cases.
        if (c.page != 0) {
            ASSERT_FALSE(reported.empty());
            EXPECT_EQ(reported.back(), c.page);
        }
        carousel.Clear();
        // The callback holds a reference to this round's local vector, and the carousel outlives
        // it. It must be unset before the round ends.
        carousel.onChangePage = nullptr;
        engine_.Step();
    }
}

TEST_F(LoopBannerTest, DraggingFarKeepsBannersUnderTheViewWithoutMakingNewOnes) {
    MoreApp::LoopBanner& carousel = Carousel();
    carousel.Init(Banners({"A", "B", "C"}));
    // The objects are remembered by address, so that a banner destroyed and made again during the
    // drag can be told from one that was moved.
    std::vector<engine::Object*> objects;
    for (const auto& banner : carousel.bannerList)
        objects.push_back(&banner->Owner());

    carousel.OnBeginDrag();
    for (float x = 0; x >= -3910; x -= 46) {  // a steady drag to the left, one step a frame
        Content().SetAnchoredPosition({x, 0});
        engine_.Step();
        // A banner covers the view's centre, and one waits on each side.
        const float centre = -x;
        int covering = 0, left = 0, right = 0;
        for (const auto& banner : carousel.bannerList) {
            // Each banner reaches 391 units to either side of its position. The two sides are
            // added together in the check below, so one neighbour on either side is enough.
            const float at = banner->AnchoredPosition().x;
            covering += (at - 391 <= centre && centre <= at + 391) ? 1 : 0;
            left += at < centre - 391 ? 1 : 0;
            right += at > centre + 391 ? 1 : 0;
        }
        ASSERT_GE(covering, 1) << "x " << x;
        ASSERT_GE(left + right, 1) << "x " << x;
    }
    Content().SetAnchoredPosition({-3910, 0});
    engine_.Step();
    // The drag covers 3910 units, which is five widths of 782. Five wrapped to three banners is
    // page 2, the third banner.
    EXPECT_EQ(carousel.nakedPage, 5);
    EXPECT_EQ(carousel.currentPage, 2);
    std::vector<engine::Object*> after;
    for (const auto& banner : carousel.bannerList)
        after.push_back(&banner->Owner());
    EXPECT_EQ(after.size(), objects.size());
    for (auto* object : after)
        EXPECT_NE(std::find(objects.begin(), objects.end(), object), objects.end());
    // The banner under the view at page 2 is C.
    std::string shown;
    for (const auto& banner : carousel.bannerList) {
        if (banner->AnchoredPosition().x == 3910)
            shown = banner->Owner().Name();
    }
    EXPECT_EQ(shown, "C");
}

TEST_F(LoopBannerTest, DotsFollowThePageAndGoOnClear) {
    // The toggle lookups below leave out inactive objects, so the page has to be active for its
    // dots to be found.
    page_->Owner().SetActive(true);
    MoreApp::DotNavigation& dots = *page_->dotNavigation;
    dots.Init(3);
    ASSERT_EQ(dots.DotCount(), 3);
    auto isOn = [&] {
        std::vector<bool> on;
        for (auto* toggle : dots.dotTemplate->Parent()->GetComponentsInChildren<engine::Toggle>())
            on.push_back(toggle->IsOn());
        return on;
    };
    // What the child sees: each dot's own mark, not the hidden template's.
    auto marks = [&] {
        std::vector<bool> shown;
        for (auto* toggle : dots.dotTemplate->Parent()->GetComponentsInChildren<engine::Toggle>()) {
            // A copied toggle that still pointed at the template's mark would fail the child test
            // and count as unmarked, even with its own state on.
            shown.push_back(toggle->CheckGraphic() != nullptr &&
                            toggle->CheckGraphic()->Owner().IsChildOf(toggle->Owner()) &&
                            toggle->CheckGraphic()->Visible());
        }
        return shown;
    };
    EXPECT_EQ(isOn(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    dots.On(2);
    EXPECT_EQ(isOn(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    dots.Clear();
    engine_.Step();
    EXPECT_EQ(dots.DotCount(), 0);
    EXPECT_TRUE(isOn().empty()) << "the hidden template is no dot";
}

}  // namespace
}  // namespace lumeko::testing

/*
 * Tests that link markup in a message becomes tappable areas and that a tap hands the link's id to
 * the opener. The fixture puts a label with the link component on a canvas and installs an opener
 * that records ids instead of opening anything. A test sets a message, finds a link's box through
 * the text layout, turns it into a screen pixel, and then either sends a press and release there
 * or asks the component directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/text/text_hyper_link.h"
#include "tests/engine/ui/ui_fixture.h"

using Norvu::Module::Text::TextHyperLink;

namespace {

class TextHyperLinkTest : public lumeko::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        TextHyperLink::SetLinkOpener([this](std::string_view id) { opened_.emplace_back(id); });
        text_ = &engine::CreateText(Root(), "label", {900, 60}, "", 32);
        text_->SetRaycastTarget(true);
        link_ = &text_->Owner().AddComponent<TextHyperLink>();
        engine_.Step();
    }
    // The opener is set through a static call and captures this fixture, so it has to be emptied
    // before the fixture is destroyed.
    void TearDown() override { TextHyperLink::SetLinkOpener({}); }

    /// Screen pixel at the middle of the first box of a link.
    engine::Vec2 LinkCentre(const std::string& id) const {
        // Boxes are measured from the label's top left corner with y growing downwards, while
        // screen y grows upwards, so the box offset is subtracted. With the corner at (100, 500),
        // a box at (20, 10) sized 60 by 30 has its middle at (150, 475).
        const auto rects = text_->Layout().LinkRects(id);
        EXPECT_FALSE(rects.empty()) << id;
        // EXPECT_FALSE does not end the function, so this return keeps rects[0] from being read on
        // an empty list.
        if (rects.empty()) return {};
        const engine::Rect world = text_->Rect()->WorldRect();
        const engine::Vec2 topLeft = canvas_->WorldToScreen({world.x, world.y + world.height, 0});
        return {topLeft.x + rects[0].x + rects[0].width / 2, topLeft.y - rects[0].y - rects[0].height / 2};
    }
    void TapScreen(engine::Vec2 screen) {
        events_->Pointer(0, screen, true);
        events_->Pointer(0, screen, false);
    }

    engine::UiText* text_ = nullptr;
    TextHyperLink* link_ = nullptr;
    std::vector<std::string> opened_;
};

TEST_F(TextHyperLinkTest, ATapOpensTheLinkUnderItAndPlainTextOpensNothing) {
    link_->SetMessage("<link=\"https://a.org/terms\">Terms</link> and words between <link=\"https://a.org/privacy\">Privacy</link>");
    const engine::Vec2 first = LinkCentre("https://a.org/terms");
    const engine::Vec2 second = LinkCentre("https://a.org/privacy");
    // Makes sure the links stand well apart, so that the tap halfway between them lands on the
    // plain words.
    ASSERT_LT(first.x + 60, second.x);
    // Tapping in the reverse of the text order shows that each tap found its own link.
    TapScreen(second);
    TapScreen(first);
    TapScreen({(first.x + second.x) / 2, first.y});
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://a.org/privacy", "https://a.org/terms"}));
}

TEST_F(TextHyperLinkTest, SetMessageLaysTheTextOutAtOnce) {
    link_->SetMessage("<link=\"x\">Tap</link>");
    // No engine step comes between the two calls, so SetMessage itself must have refreshed the
    // layout.
    EXPECT_EQ(link_->LinkAtScreen(LinkCentre("x")), "x") << "hit in the same frame";
    link_->SetMessage("no links now");
    EXPECT_TRUE(text_->Layout().LinkRects("x").empty());
}

}  // namespace

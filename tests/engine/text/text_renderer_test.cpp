/*
 * Drives a TextRenderer through its setters and looks at what it submits, how often it rasterises
 * and which texture it holds. Setters only leave the picture out of date; the work happens when
 * the texture or a draw list is next asked for, which is why the tests submit before they read the
 * counter. The fixture's fixed position, size and scale make the expected pixels and world
 * coordinates easy to work out by hand.
 */
#include "engine/text/text_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/font_library.h"

#include "engine/core/object.h"
#include "tests/support/test_engine.h"

namespace {

using engine::TextRenderer;
using engine::Vec2;

class TextRendererTest : public ::testing::Test {
protected:
    // Puts the label at (1, 2) with 4 x 1 units at 50 pixels per unit, so its texture is 200 x 50.
    // The expected numbers in the tests rest on these values.
    TextRenderer& Make(std::string text) {
        engine::Object& object = engine_->CreateObject("label");
        object.SetPosition({1, 2, 0});
        auto& r = object.AddComponent<TextRenderer>(std::move(text));
        r.SetSize({4, 1});
        r.SetPixelsPerUnit(50);
        return r;
    }

    // Starts from an empty list on each call, so batches and vertices never add up across calls.
    engine::DrawList Submitted(const TextRenderer& r) {
        engine::DrawList list;
        r.Submit(list);
        return list;
    }

    lumeko::testing::TestEngine engine_;
};

TEST_F(TextRendererTest, RasterisesOnlyWhenTextStyleOrSizeChange) {
    TextRenderer& r = Make("Hello");
    Submitted(r);
    Submitted(r);
    EXPECT_EQ(r.RasterCount(), 1);
    const engine::Texture* texture = r.GetTexture().get();

    // Setting equal text leaves the picture valid, and tint and pivot affect just the quad, so the
    // count has to stay at 1.
    r.SetText("Hello");
    r.SetTint({1, 1, 1, 0.5f});
    r.SetPivot({0, 0});
    Submitted(r);
    EXPECT_EQ(r.RasterCount(), 1);

    r.SetText("World");
    Submitted(r);
    EXPECT_EQ(r.RasterCount(), 2);
    engine::TextStyle style = r.Style();
    style.color = {1, 0, 0, 1};
    r.SetStyle(style);
    Submitted(r);
    EXPECT_EQ(r.RasterCount(), 3);
    r.SetSize({5, 1});
    Submitted(r);
    EXPECT_EQ(r.RasterCount(), 4);
    EXPECT_EQ(r.GetTexture().get(), texture) << "the texture is reused, its picture replaced";
    // 5 units at 50 pixels per unit.
    EXPECT_EQ(r.GetTexture()->Width(), 250);
}

TEST_F(TextRendererTest, SubmitsOneQuadOverTheRectangle) {
    TextRenderer& r = Make("Hi <color=red>there</color>");
    r.SetTint({1, 1, 1, 0.5f});
    // Scale enlarges the quad but not the texture, which stays at 200 x 50 below.
    r.Owner().SetLocalScale({2, 2, 1});
    const engine::DrawList list = Submitted(r);
    ASSERT_EQ(list.Batches().size(), 1u);
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Batches()[0].texture, r.GetTexture().get());
    ASSERT_EQ(r.GetTexture()->Width(), 200);
    ASSERT_EQ(r.GetTexture()->Height(), 50);

    // Centred on (1, 2), 4 x 1 units scaled by 2; the top edge samples texture row 0.
    for (const engine::Vertex& v : list.Vertices()) {
        // Half of 4 units times scale 2 is 4, and half of 1 unit times 2 is 1.
        EXPECT_FLOAT_EQ(std::abs(v.position.x - 1), 4.0f);
        EXPECT_FLOAT_EQ(std::abs(v.position.y - 2), 1.0f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y > 2 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x > 1 ? 1.0f : 0.0f);
        // The tint travels in the vertex colour: 0.5 * 255 = 127.5, rounded up to 128.
        EXPECT_EQ(v.color, (engine::Rgba8{255, 255, 255, 128}));
    }
    // The left edge is 1 - 4 = -3 and the bottom edge 2 - 1 = 1.
    EXPECT_EQ(r.WorldBounds(), (engine::Rect{-3, 1, 8, 2}));

    int inked = 0;
    for (const engine::Rgba8& p : r.GetTexture()->GetPixels()) inked += p.a > 0;
    EXPECT_GT(inked, 100);
}

TEST_F(TextRendererTest, ZeroSizeFitsTheTextAndEmptyTextDrawsNothing) {
    TextRenderer& r = Make("Hello");
    r.SetSize({0, 0});
    const engine::TextSize preferred = engine::PreferredSize(engine::FontLibrary::Of(*engine_), "Hello", r.Style());
    // Nothing was submitted before this, so GetTexture has to rasterise by itself.
    ASSERT_NE(r.GetTexture(), nullptr);
    EXPECT_EQ(r.GetTexture()->Width(), preferred.width);
    EXPECT_EQ(r.GetTexture()->Height(), preferred.height);
    EXPECT_FLOAT_EQ(r.LocalBounds().width, preferred.width / 50.0f);

    r.SetText("");
    // Empty text drops the texture made for "Hello" instead of leaving the old picture in place.
    EXPECT_EQ(r.GetTexture(), nullptr);
    EXPECT_TRUE(Submitted(r).Vertices().empty());
}

TEST_F(TextRendererTest, LinkAtWorldFindsTheLinkUnderAPoint) {
    TextRenderer& r = Make("<link=go>Go</link> and <link=stay>stay</link>");
    engine::TextStyle style;
    style.vertical = engine::VerticalAlign::Middle;
    r.SetStyle(style);
    const engine::TextLayout& layout = r.Layout();
    for (const engine::LinkBox& box : layout.links) {
        // Layout pixels back to world: the rectangle's top-left is (1 - 2, 2 + 0.5).
        const float worldX = -1 + (box.rect.x + box.rect.width / 2) / 50;
        const float worldY = 2.5f - (box.rect.y + box.rect.height / 2) / 50;
        // World y grows upwards and layout y downwards, hence the subtraction: a box centred 25 px
        // down lies at 2.5 - 0.5 = 2.
        EXPECT_EQ(r.LinkAtWorld({worldX, worldY, 0}), box.id);
    }
    // Keeps the loop above from passing merely because there were no links.
    EXPECT_EQ(layout.links.size(), 2u);
    // Close to the top right corner (3, 2.5), inside the rectangle but clear of both links.
    EXPECT_EQ(r.LinkAtWorld({2.9f, 2.4f, 0}), "");
}

TEST_F(TextRendererTest, CloneRasterisesIntoItsOwnTexture) {
    TextRenderer& r = Make("Hello");
    Submitted(r);
    engine::Object& copy = r.Owner().Clone();
    auto* c = copy.GetComponent<TextRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), "Hello");
    // Changing the copy must neither repaint the original's texture nor raise its count.
    c->SetText("Changed");
    EXPECT_NE(c->GetTexture(), r.GetTexture());
    EXPECT_EQ(r.RasterCount(), 1);
}

}  // namespace

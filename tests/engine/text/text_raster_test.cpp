/*
 * Lays out text with the shared font library, renders it and judges the picture by counting pixels
 * with non-zero alpha in boxes taken from the layout. That ties the rasteriser to the layout's own
 * coordinates without stored reference images. The tests cover several scripts, colour and alpha
 * per run, bold weight and a mixed sample sheet, which can also be written out as a PNG.
 */
#include "engine/text/text_raster.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stb_image_write.h>

#include <cstdlib>

#include "engine/text/arabic.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using engine::Image;
using lumeko::testing::SharedFonts;

struct Ink {
    int inside = 0;
    int outside = 0;
};

// Inked pixels inside [x0, x1) x [y0, y1), grown by `slack` for bearings, and outside it.
Ink CountInk(const Image& image, int x0, int y0, int x1, int y1, int slack = 2) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Any coverage counts as ink, so even a faint antialiased edge outside the box is
            // noticed.
            if (image.At(x, y).a == 0) continue;
            // The box is half-open and grows on both sides: x0 = 10, x1 = 20 and slack 2 accept
            // columns 8 to 21.
            const bool in = x >= x0 - slack && x < x1 + slack && y >= y0 - slack && y < y1 + slack;
            (in ? ink.inside : ink.outside)++;
        }
    return ink;
}

struct ScriptCase {
    const char* name;
    std::string text;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class RenderScript : public ::testing::TestWithParam<ScriptCase> {};

// Every glyph of the line leaves ink in its own advance column, and nothing lands outside the
// line's box.
TEST_P(RenderScript, DrawsInkInsideTheLineBox) {
    engine::TextStyle style;
    // Centring keeps the line away from the picture's borders, so ink that strays to any side is
    // still in the picture and gets counted.
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    const engine::TextLayout layout = engine::LayoutText(SharedFonts(), GetParam().text, style, 400, 100);
    ASSERT_EQ(layout.lines.size(), 1u);
    const engine::TextLine& line = layout.lines[0];
    const Image image = engine::RenderText(layout);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 100);

    const Ink ink = CountInk(image, line.x, line.top, line.x + line.width, line.top + line.height);
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0);
    // No slack here, so a glyph cannot pass on ink that lies wholly in its neighbour's column.
    for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        const engine::LaidGlyph& glyph = layout.glyphs[g];
        SCOPED_TRACE(static_cast<uint32_t>(glyph.codepoint));
        // Ink alone would not prove that the right glyph was drawn, since a placeholder box has
        // ink too. A face has to be found for the code point.
        EXPECT_NE(layout.fonts[glyph.font]->FaceFor(glyph.codepoint), -1);
        const Ink own = CountInk(image, glyph.x, line.top, glyph.x + glyph.advance, line.top + line.height, 0);
        EXPECT_GT(own.inside, 10);
    }
}

// The Arabic text goes through ShapeArabic first, so layout receives text that is already shaped.
INSTANTIATE_TEST_SUITE_P(Table, RenderScript,
                         ::testing::Values(ScriptCase{"Latin", "Hello"}, ScriptCase{"Korean", "안녕하세요"},
                                           ScriptCase{"Japanese", "こんにちは"}, ScriptCase{"Chinese", "你好世界"},
                                           ScriptCase{"Arabic", engine::ShapeArabic(std::string("مرحبا"))}),
                         [](const auto& info) { return std::string(info.param.name); });

// Colour is per run and straight: a half-covered red pixel is still pure red.
TEST(RenderText, ColourPerRunWithStraightAlpha) {
    // With a 0 x 0 box the picture takes its size from the text.
    const engine::TextLayout layout = engine::LayoutText(
        SharedFonts(), "<color=red>MM</color><color=#0000FF80>MM</color>", {}, 0, 0);
    const Image image = engine::RenderText(layout);
    // Glyphs 0 and 1 are the red pair, so glyph 2 starts the blue run. Columns within one pixel of
    // this border are skipped below, as both colours may touch them.
    const int split = layout.glyphs[2].x;
    int red = 0, blue = 0, partial = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Rgba8 p = image.At(x, y);
            if (p.a == 0) continue;
            if (x < split - 1) {
                // The pixel's own alpha goes into the expected value, so only the colour is
                // tested. A premultiplied picture would hold about 128, 0, 0 at half coverage and
                // fail.
                ASSERT_EQ(p, (engine::Rgba8{255, 0, 0, p.a}));
                ++red;
                partial += p.a < 255;
            } else if (x > split + 1) {
                ASSERT_EQ(p.b, 255);
                ASSERT_EQ(p.r, 0);
                // The run's alpha is 0x80, or 128, so even full coverage may not exceed it.
                ASSERT_LE(p.a, 128);
                ++blue;
            }
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    // Without a partly covered red pixel the straight-alpha check above would have proved nothing.
    EXPECT_GT(partial, 0);
}

TEST(RenderText, BoldInksMoreThanRegular) {
    auto inked = [](const char* markup) {
        const Image image = engine::RenderText(engine::LayoutText(SharedFonts(), markup, {}, 0, 0));
        return CountInk(image, 0, 0, image.width, image.height).inside;
    };
    // Asks for over a tenth more ink: 1000 regular pixels need more than 1100 bold ones.
    EXPECT_GT(inked("<b>Hello 안녕</b>"), inked("Hello 안녕") * 11 / 10);
}

// Lines of every script the game ships; set LUMEKO_TEXT_SAMPLE_PNG to a path to look at it.
TEST(RenderText, SampleSheetInksEveryLine) {
    engine::TextStyle style;
    style.sizePx = 28;
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    style.color = {0.1f, 0.1f, 0.2f, 1};
    const std::string text = "Clean the <color=#E03C31><b>kitchen</b></color>! <link=help>Help</link>\n"
                             "Die Küche putzen · Limpiar la cocina · Bersihkan dapur\n"
                             "부엌을 청소해요 · 台所をきれいに · 打扫厨房\n" +
                             engine::ShapeArabic(std::string("نظف المطبخ")) +
                             "\n<size=18>Long lines wrap at spaces when they reach the edge of the box.</size>";
    const engine::TextLayout layout = engine::LayoutText(SharedFonts(), text, style, 640, 260);
    // Four line breaks make five lines, so a sixth appears only if a line wraps at the 640 px
    // width.
    ASSERT_GE(layout.lines.size(), 6u);
    const Image image = engine::RenderText(layout);
    for (const engine::TextLine& line : layout.lines) {
        const Ink ink = CountInk(image, line.x, line.top, line.x + line.width, line.top + line.height, 0);
        EXPECT_GT(ink.inside, 100) << "line at " << line.top;
    }
    if (const char* path = std::getenv("LUMEKO_TEXT_SAMPLE_PNG")) {
        // Over white, so the straight-alpha picture is easy to look at.
        std::vector<unsigned char> rgb;
        // Blends each channel over white in integers: 0 at alpha 128 gives 255 * 127 / 255 = 127,
        // and a fully transparent pixel gives 255.
        for (const engine::Rgba8& p : image.pixels)
            for (uint8_t c : {p.r, p.g, p.b}) rgb.push_back(static_cast<unsigned char>((c * p.a + 255 * (255 - p.a)) / 255));
        // Rows are packed without padding, hence a stride of three bytes per pixel. The writer
        // returns 0 on failure.
        ASSERT_NE(stbi_write_png(path, image.width, image.height, 3, rgb.data(), image.width * 3), 0);
    }
}

}  // namespace

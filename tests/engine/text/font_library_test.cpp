/*
 * Checks how fonts are looked up, cached, replaced by fallbacks and reported when missing. Tests
 * that count log lines or switch the variant build their own FontLibrary, because a name already
 * reported stays silent and a setting would carry over. A LogCapture has to exist before the call
 * whose lines are counted. Glyph pictures are judged by their ink and by comparing coverage, not
 * against stored images.
 */
#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "tests/support/test_engine.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using engine::FontLibrary;
using lumeko::testing::LogCapture;

// Starting from the int 0 makes accumulate add in int, so a large glyph's sum does not wrap at the
// width of one coverage value.
int InkSum(const engine::GlyphBitmap& bitmap) {
    return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0);
}

TEST(FontLibrary, FontsAreCachedPerNameSizeAndWeight) {
    FontLibrary fonts;
    auto a = fonts.Get("NotoSans-Regular", 24);
    EXPECT_EQ(a, fonts.Get("NotoSans-Regular", 24));
    EXPECT_NE(a, fonts.Get("NotoSans-Regular", 25));
    EXPECT_NE(a, fonts.Get("NotoSans-Regular", 24, true));
    // The bold flag and the Bold file name lead to one cached font, so a style can use either
    // without a second copy.
    EXPECT_EQ(fonts.Get("NotoSans-Regular", 24, true), fonts.Get("NotoSans-Bold", 24));
    EXPECT_TRUE(a->Loaded());
    EXPECT_EQ(a->SizePx(), 24);
    EXPECT_GT(a->Advance(U'W'), a->Advance(U'i'));
}

TEST(FontLibrary, UnknownNameLogsOnceAndUsesTheDefault) {
    FontLibrary fonts;
    LogCapture log;
    auto unknown = fonts.Get("NoSuchFont", 30);
    fonts.Get("NoSuchFont", 30);
    // Another size of the same unknown name: the single line expected below shows that reporting
    // goes by name, not by name and size.
    fonts.Get("NoSuchFont", 40);
    auto regular = fonts.Get("NotoSans-Regular", 30);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchFont"));
    EXPECT_EQ(unknown, regular);

    engine::TextStyle style;
    style.font = "NoSuchFont";
    EXPECT_EQ(engine::PreferredSize(fonts, "Wide words", style).width,
              engine::PreferredSize(fonts, "Wide words", {}).width);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(FontLibrary, NamesAreFileStemsInsideTheFontFolders) {
    FontLibrary fonts;
    EXPECT_TRUE(fonts.Has("NotoSans-Bold"));
    EXPECT_TRUE(fonts.Has("NotoSansCJK-Regular"));
    EXPECT_FALSE(fonts.Has("NoSuchFont"));
    // Both paths end in a known stem, yet a name holding folders is no match.
    EXPECT_FALSE(fonts.Has("../noto/NotoSans-Regular"));
    EXPECT_FALSE(fonts.Has("/usr/share/fonts/truetype/noto/NotoSans-Regular"));
}

// The main font has no CJK or Arabic letters: each must come from a fallback and have real
// ink, not the missing-glyph box.
TEST(FontLibrary, FallbackFacesDrawWhatTheMainFaceLacks) {
    auto font = lumeko::testing::SharedFonts().Get("NotoSans-Regular", 32);
    ASSERT_EQ(font->FaceFor(U'A'), 0);
    // Held by value as the reference picture for a code point no face covers. FaceFor answers -1
    // for it, 0 for the main face and above 0 for a fallback.
    const engine::GlyphBitmap missing = font->Bitmap(0x10FFFD);
    EXPECT_EQ(font->FaceFor(0x10FFFD), -1);

    for (char32_t c : {U'안', U'あ', U'中', char32_t{0xFEE3} /* meem, initial form */, char32_t{0x0645}}) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        EXPECT_GT(font->FaceFor(c), 0);
        EXPECT_GT(font->Advance(c), 0);
        const engine::GlyphBitmap& bitmap = font->Bitmap(c);
        // 2550 is the ink of ten fully covered pixels, so a stray dot does not pass.
        EXPECT_GT(InkSum(bitmap), 255 * 10);
        EXPECT_NE(bitmap.coverage, missing.coverage);
        // Ink sits on the baseline: above it, within the line.
        EXPECT_LT(bitmap.offsetY, 0);
        EXPECT_GT(bitmap.offsetY, -font->LineHeight());
    }
}

TEST(FontLibrary, CjkVariantPicksTheRegionalFace) {
    // U+76F4 is drawn differently in Japanese and Simplified Chinese.
    FontLibrary fonts;
    // A copy, not a reference, so the Japanese picture is still there to compare after the variant
    // changes.
    const engine::GlyphBitmap japanese = fonts.Get("NotoSans-Regular", 48)->Bitmap(U'直');
    fonts.SetCjkVariant(engine::CjkVariant::SimplifiedChinese);
    const engine::GlyphBitmap chinese = fonts.Get("NotoSans-Regular", 48)->Bitmap(U'直');
    EXPECT_GT(InkSum(japanese), 0);
    EXPECT_GT(InkSum(chinese), 0);
    EXPECT_NE(japanese.coverage, chinese.coverage);
}

int InkedPixels(const engine::Image& image) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), [](auto p) { return p.a > 0; }));
}

// A font file that cannot be read: logged once, and its text still drawn from the fallbacks.
TEST(FontLibrary, UnreadableFileLogsOnceAndFallsBack) {
    FontLibrary fonts;
    fonts.Register("Broken", {"/nonexistent/Broken.ttf"});
    // Begins after Register, so the one line counted comes from using the font, not from naming
    // its file.
    LogCapture log;
    engine::TextStyle style;
    style.font = "Broken";
    const engine::TextLayout layout = engine::LayoutText(fonts, "Hello", style, 200, 60);
    engine::LayoutText(fonts, "Again", style, 200, 60);
    EXPECT_FALSE(fonts.Get("Broken", 32)->Loaded());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Broken.ttf"));
    EXPECT_GT(layout.contentWidth, 0);
    EXPECT_GT(layout.contentHeight, 0);
    EXPECT_GT(InkedPixels(engine::RenderText(layout)), 100);
}

// No font folder at all: one log line, empty text, a transparent picture, no crash.
TEST(FontLibrary, NoFontsAtAllDegradesToEmptyText) {
    // Created before the library, so a line logged during its construction counts too.
    LogCapture log;
    FontLibrary fonts({"/nonexistent"});
    const engine::TextLayout layout = engine::LayoutText(fonts, "Hello 안녕", {}, 200, 60);
    engine::LayoutText(fonts, "Again", {}, 200, 60);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(layout.contentWidth, 0);
    const engine::Image image = engine::RenderText(layout);
    // The picture keeps the 200 pixels asked for even with no glyph to draw.
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(InkedPixels(image), 0);
}

TEST(FontLibrary, OfHangsOneLibraryOnTheEngine) {
    lumeko::testing::TestEngine engine;
    FontLibrary& a = FontLibrary::Of(*engine);
    EXPECT_EQ(&a, &FontLibrary::Of(*engine));
    EXPECT_EQ(&a, engine->FindService<FontLibrary>());
}

}  // namespace

/*
 * Checks line breaking, alignment, preferred size and best fit of laid-out text. Expected widths
 * come from measuring strings with the shared fonts, so the tables hold no pixel numbers tied to
 * one font's metrics. LayoutText takes a width and a height, where 0 means no limit. Its result
 * holds lines that index into one glyph list, and glyphs that index into a font list.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "engine/text/arabic.h"
#include "engine/text/font_library.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using engine::LayoutText;
using engine::TextStyle;
using lumeko::testing::LineTexts;
using lumeko::testing::SharedFonts;
using lumeko::testing::WidthOf;

// One row of the breaking table. With the limit given as a string, the row says directly what
// still fits: "hello worl" lacks room for the final d, so "hello world" must break at its space.
struct BreakCase {
    const char* name;
    const char* text;
    const char* widthOf;  // the limit is this string's unwrapped width; null: unbounded
    std::vector<std::string> lines;
    bool brokeWord = false;
    bool wrap = true;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksWhereExpected) {
    const BreakCase& c = GetParam();
    TextStyle style;
    style.wrap = c.wrap;
    const int width = c.widthOf ? WidthOf(c.widthOf) : 0;
    const engine::TextLayout layout = LayoutText(SharedFonts(), c.text, style, width, 0);
    EXPECT_EQ(LineTexts(layout), c.lines);
    EXPECT_EQ(layout.brokeWord, c.brokeWord);
    // The wrap-off row stays on one line wider than its limit, and split words are judged by their
    // lines, so the width bound covers the remaining limited rows.
    if (c.wrap && width > 0 && !c.brokeWord) {
        EXPECT_LE(layout.contentWidth, width);
    }
}

// In FullStopNeverStartsALine two ideographs fit, but the full stop after them may not open a
// line, so the second ideograph moves down with it and the first stands alone. ExactFit shows that
// a text as wide as the limit still fits.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaking,
    ::testing::Values(
        BreakCase{"ExactFit", "hello world", "hello world", {"hello world"}},
        BreakCase{"OnePixelShort", "hello world", "hello worl", {"hello", "world"}},
        BreakCase{"SeveralLines", "one two three four", "one two", {"one two", "three", "four"}},
        BreakCase{"SpacesAreSwallowed", "a   b", "b", {"a", "b"}},
        BreakCase{"LongWordSplitsBetweenLetters", "abcdefghij", "abcde", {"abcde", "fghij"}, true},
        BreakCase{"LongWordAfterShortOne", "ab cdefghijkl", "cdefg", {"ab", "cdefg", "hijkl"}, true},
        BreakCase{"ExplicitNewlines", "a\nb\n\nc", nullptr, {"a", "b", "", "c"}},
        BreakCase{"NewlineAndWrap", "one two\nthree", "three", {"one", "two", "three"}},
        BreakCase{"IndentKept", "  ab", nullptr, {"  ab"}},
        BreakCase{"WrapOff", "hello world", "hello", {"hello world"}, false, false},
        BreakCase{"ChineseBetweenIdeographs", "你好世界", "你好", {"你好", "世界"}},
        BreakCase{"KoreanBetweenSyllables", "안녕하세요", "안녕하", {"안녕하", "세요"}},
        BreakCase{"JapaneseKana", "こんにちは", "こんに", {"こんに", "ちは"}},
        BreakCase{"FullStopNeverStartsALine", "你好。世界", "你好", {"你", "好。", "世界"}},
        BreakCase{"OpeningBracketNeverEndsALine", "你「好」", "你「好", {"你", "「好」"}},
        BreakCase{"LatinThenIdeographs", "Hi 你好", "Hi 你", {"Hi 你", "好"}},
        BreakCase{"LatinWordThenIdeograph", "ab你", "ab", {"ab", "你"}},
        BreakCase{"PunctuationStaysWithTheIdeograph", "你好!", "你好", {"你", "好!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shaped Arabic is in display order; its first words are at the right end and must land on
// the top line.
TEST(Layout, RightToLeftLinesFillFromTheRight) {
    const std::string visual = engine::ShapeArabic(std::string("سلام عليكم يا اصدقاء"));
    const std::string firstTwo = engine::ShapeArabic(std::string("سلام عليكم"));
    const std::string lastTwo = engine::ShapeArabic(std::string("يا اصدقاء"));
    ASSERT_EQ(visual, lastTwo + " " + firstTwo);
    // The wider half is the limit, so each half fits on a line and the whole does not.
    const int limit = std::max(WidthOf(firstTwo), WidthOf(lastTwo));
    const engine::TextLayout layout = LayoutText(SharedFonts(), visual, {}, limit, 0);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{firstTwo, lastTwo}));

    TextStyle leftToRight;
    // Forced left to right, lines fill from the left end of the same string, so the halves swap.
    leftToRight.direction = engine::TextDirection::LeftToRight;
    const engine::TextLayout forced = LayoutText(SharedFonts(), visual, leftToRight, limit, 0);
    EXPECT_EQ(LineTexts(forced), (std::vector<std::string>{lastTwo, firstTwo}));
}

struct AlignCase {
    engine::HorizontalAlign horizontal;
    engine::VerticalAlign vertical;
    int share;  // of the free room before the text: 0 none, 1 half, 2 all
};

TEST(Layout, AlignmentPlacesLinesInTheRectangle) {
    const int w = 400, h = 200;
    // An odd remainder rounds down: 101 free pixels, centred, give 50 before the text.
    auto part = [](int free, int share) { return share == 0 ? 0 : (share == 1 ? free / 2 : free); };
    for (AlignCase c : {AlignCase{engine::HorizontalAlign::Left, engine::VerticalAlign::Top, 0},
                        AlignCase{engine::HorizontalAlign::Center, engine::VerticalAlign::Middle, 1},
                        AlignCase{engine::HorizontalAlign::Right, engine::VerticalAlign::Bottom, 2}}) {
        SCOPED_TRACE(c.share);
        TextStyle style;
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const engine::TextLayout layout = LayoutText(SharedFonts(), "short\na longer line", style, w, h);
        ASSERT_EQ(layout.lines.size(), 2u);
        for (const engine::TextLine& line : layout.lines) {
            // Horizontal room is taken per line, from that line's own width. Glyph positions
            // already include it, so they are not relative to the line.
            EXPECT_EQ(line.x, part(w - line.width, c.share));
            EXPECT_EQ(layout.glyphs[line.firstGlyph].x, line.x);
        }
        // Vertical room is taken once, for the whole block: the first line is placed by it and the
        // next follows directly below.
        EXPECT_EQ(layout.lines[0].top, part(h - layout.contentHeight, c.share));
        EXPECT_EQ(layout.lines[1].top, layout.lines[0].top + layout.lines[0].height);
    }
}

TEST(Layout, PreferredSizeIsTheUnwrappedExtent) {
    auto font = SharedFonts().Get("NotoSans-Regular", 32);
    const engine::TextSize size = engine::PreferredSize(SharedFonts(), "ab\nabcd", {});
    EXPECT_EQ(size.width, WidthOf("abcd"));
    EXPECT_GT(WidthOf("abcd"), WidthOf("ab"));
    EXPECT_EQ(size.height, 2 * font->LineHeight());
    EXPECT_EQ(engine::PreferredSize(SharedFonts(), "", {}), (engine::TextSize{0, 0}));

    TextStyle spaced;
    spaced.lineSpacing = 1.5f;
    // Rounded per line, then doubled. For a line height of 45, 67.5 becomes 68 and two lines take
    // 136; rounding the total would give 135.
    EXPECT_EQ(engine::PreferredSize(SharedFonts(), "ab\nabcd", spaced).height,
              2 * static_cast<int>(std::lround(font->LineHeight() * 1.5)));

    // The text laid into its own preferred size keeps its lines.
    const engine::TextLayout layout = LayoutText(SharedFonts(), "ab\nabcd", {}, size.width, size.height);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"ab", "abcd"}));
}

struct FitCase {
    const char* name;
    const char* text;
    int width, height;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class BestFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BestFit, PicksTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    TextStyle style;
    style.bestFit = true;
    style.bestFitMinPx = 8;
    style.bestFitMaxPx = 120;
    const engine::TextLayout fitted = LayoutText(SharedFonts(), c.text, style, c.width, c.height);
    ASSERT_TRUE(fitted.fits);
    EXPECT_FALSE(fitted.brokeWord);
    // Strictly between the bounds, so the box decided the size, and sizePx + 1 is still within the
    // range.
    ASSERT_GT(fitted.sizePx, style.bestFitMinPx);
    ASSERT_LT(fitted.sizePx, style.bestFitMaxPx);
    EXPECT_LE(fitted.contentHeight, c.height);
    EXPECT_LE(fitted.contentWidth, c.width);

    // A fixed-size layout at the chosen size must give the same lines, and one pixel more must not
    // fit, which shows the search did not stop early.
    TextStyle fixed = style;
    fixed.bestFit = false;
    fixed.sizePx = fitted.sizePx;
    EXPECT_EQ(LineTexts(LayoutText(SharedFonts(), c.text, fixed, c.width, c.height)), LineTexts(fitted));
    fixed.sizePx = fitted.sizePx + 1;
    EXPECT_FALSE(LayoutText(SharedFonts(), c.text, fixed, c.width, c.height).fits);
}

// The rows differ in what stops the growth. ExplicitLines must get four lines into 150 pixels, so
// a line may be at most 37 high, while its width of 500 leaves ample room.
INSTANTIATE_TEST_SUITE_P(Table, BestFit,
                         ::testing::Values(FitCase{"OneLineLimitedByWidth", "Hello", 200, 400},
                                           FitCase{"WrappedLimitedByHeight", "the quick brown fox jumps over", 300, 120},
                                           FitCase{"LongWordIsNotSplit", "Supercalifragilistic is long", 260, 600},
                                           FitCase{"Korean", "안녕하세요 친구들", 220, 100},
                                           FitCase{"ExplicitLines", "a\nb\nc\nd", 500, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, BestFitFallsBackToTheMinimumAndScalesSizeTags) {
    TextStyle style;
    style.bestFit = true;
    style.bestFitMinPx = 12;
    style.bestFitMaxPx = 60;
    const engine::TextLayout tooMuch = LayoutText(SharedFonts(), "far too much text for a box", style, 40, 10);
    // When even the minimum does not fit, the layout still comes back at that size, and fits is
    // what tells the caller.
    EXPECT_EQ(tooMuch.sizePx, 12);
    EXPECT_FALSE(tooMuch.fits);

    // Size tags keep their ratio to the style size: 40 against 20 is twice, so a fitted size of 30
    // would draw b at 60.
    style.sizePx = 20;
    const engine::TextLayout tagged = LayoutText(SharedFonts(), "a<size=40>b</size>", style, 300, 100);
    ASSERT_EQ(tagged.glyphs.size(), 2u);
    EXPECT_EQ(tagged.fonts[tagged.glyphs[0].font]->SizePx(), tagged.sizePx);
    EXPECT_EQ(tagged.fonts[tagged.glyphs[1].font]->SizePx(), 2 * tagged.sizePx);
}

TEST(Layout, LinesTakeTheTallestFontAndBaselinesShareTheLine) {
    TextStyle style;
    style.sizePx = 20;
    const engine::TextLayout layout = LayoutText(SharedFonts(), "small\nbig <size=60>B</size>", style, 0, 0);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].height, SharedFonts().Get("NotoSans-Regular", 20)->LineHeight());
    // A single larger letter sets the height of its whole line, and the 20 pixel glyphs beside it
    // sit on the same baseline.
    EXPECT_EQ(layout.lines[1].height, SharedFonts().Get("NotoSans-Regular", 60)->LineHeight());
    const engine::TextLine& big = layout.lines[1];
    for (int g = big.firstGlyph; g < big.firstGlyph + big.glyphCount; ++g)
        EXPECT_EQ(layout.glyphs[g].baseline, big.baseline);
}

}  // namespace

/*
 * Compares the spans ParseRichText returns with hand-written ones, first for markup that has an
 * effect, then for broken markup that must come back as plain text. BaseStyle and the defaults of
 * Span describe the same untouched text, so an expected span spells out just what a tag changed. A
 * seeded random test then pushes tag soup through parsing, layout and rasterising in turn. The
 * remaining tests cover the switch that turns markup off and the colour parser on its own.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>

#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using engine::Color;
using engine::TextSpan;

// No tag in the tables yields this colour, so a span that wrongly keeps or loses the base colour
// cannot compare equal by accident.
constexpr Color kBase{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

engine::TextStyle BaseStyle() {
    engine::TextStyle style;
    style.sizePx = 30;
    style.color = kBase;
    return style;
}

// The defaults repeat BaseStyle's size and colour, so Span(U"a") means text no tag touched. Change
// the two together, or the plain spans in the tables stop matching.
TextSpan Span(std::u32string text, int size = 30, Color color = kBase, bool bold = false, std::string link = {}) {
    return {std::move(text), size, color, bold, std::move(link)};
}

std::u32string Joined(const std::vector<TextSpan>& spans) {
    std::u32string out;
    for (const TextSpan& span : spans) out += span.text;
    return out;
}

struct ParseCase {
    const char* name;
    const char* markup;
    std::vector<TextSpan> spans;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheSpans) {
    // Where the text is split counts as well as its content: "a<b>b</b>c" has to give three spans.
    EXPECT_EQ(engine::ParseRichText(GetParam().markup, BaseStyle()), GetParam().spans);
}

// In "<b><color=red>a</b>b</color>" the </b> ends bold although colour was opened later, so "b"
// stays red but not bold. In the hex case the last pair, 80, is alpha 128 of 255. A closing tag
// that matches nothing, as in "<b>x</i>", stays in the text without splitting the span. A lone
// \xc3 becomes U+FFFD and does not swallow the tag after it.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "plain text", {Span(U"plain text")}},
        ParseCase{"Empty", "", {}},
        ParseCase{"Bold", "a<b>b</b>c", {Span(U"a"), Span(U"b", 30, kBase, true), Span(U"c")}},
        ParseCase{"NamedColour", "<color=red>r</color>", {Span(U"r", 30, kRed)}},
        ParseCase{"QuotedNamedColour", "<color=\"Blue\">x</color>", {Span(U"x", 30, kBlue)}},
        ParseCase{"HexColourWithAlpha", "<color=#00FF0080>g</color>", {Span(U"g", 30, {0, 1, 0, 128 / 255.0f})}},
        ParseCase{"Size", "<size=40>big</size>small", {Span(U"big", 40), Span(U"small")}},
        ParseCase{"Nested",
                  "<size=40><color=blue>x<b>y</b></color>z</size>",
                  {Span(U"x", 40, kBlue), Span(U"y", 40, kBlue, true), Span(U"z", 40)}},
        ParseCase{"InnerColourWins",
                  "<color=red>a<color=blue>b</color>c</color>",
                  {Span(U"a", 30, kRed), Span(U"b", 30, kBlue), Span(U"c", 30, kRed)}},
        ParseCase{"ClosingEndsTheInnermostOfItsKind",
                  "<b><color=red>a</b>b</color>",
                  {Span(U"a", 30, kRed, true), Span(U"b", 30, kRed)}},
        ParseCase{"Links",
                  "<link=\"shop\">buy</link> <link=home>go</link>",
                  {Span(U"buy", 30, kBase, false, "shop"), Span(U" "), Span(U"go", 30, kBase, false, "home")}},
        ParseCase{"TagNamesIgnoreCase", "<B>x</B><COLOR=RED>y</COLOR>", {Span(U"x", 30, kBase, true), Span(U"y", 30, kRed)}},
        ParseCase{"UnclosedRunsToTheEnd", "<b>bold", {Span(U"bold", 30, kBase, true)}},
        ParseCase{"StrayOpenBracketBeforeTag", "<<b>x", {Span(U"<"), Span(U"x", 30, kBase, true)}},
        ParseCase{"UnknownTagInsideBold", "<b>x</i>", {Span(U"x</i>", 30, kBase, true)}},
        ParseCase{"InvalidUtf8", "\xff<b>\xc3</b>", {Span(U"\uFFFD"), Span(U"\uFFFD", 30, kBase, true)}},
        ParseCase{"Hangul", "<color=red>안녕</color>", {Span(U"안녕", 30, kRed)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Broken markup is shown exactly as typed, in the base style.
class BadMarkup : public ::testing::TestWithParam<const char*> {};

TEST_P(BadMarkup, IsShownLiterally) {
    const std::vector<TextSpan> spans = engine::ParseRichText(GetParam(), BaseStyle());
    // Has to be an ASSERT, since spans[0] is read next. One span also shows that the rejected tag
    // did not cut the text in two.
    ASSERT_EQ(spans.size(), 1u);
    // The expected span borrows the actual text, so this line checks just size, colour, weight and
    // link. The text is compared below.
    EXPECT_EQ(spans[0], Span(std::u32string(spans[0].text)));
    std::u32string expected;
    // One byte becomes one code point, which holds because the inputs are ASCII.
    for (const char* p = GetParam(); *p; ++p) expected.push_back(static_cast<unsigned char>(*p));
    EXPECT_EQ(spans[0].text, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BadMarkup,
                         ::testing::Values("<", ">", "<>", "a < b > c", "<unknown>x", "</b>", "</size>x", "</color>",
                                           "</link>", "<size=abc>x", "<size=>x", "<size=0>x", "<size=99999>x",
                                           "<size=12px>x", "<size=-3>x", "<color=#12>x", "<color=#GGHHII>x",
                                           "<color=nocolour>x", "<color=>x", "<link=>x", "<link=\"a>x",
                                           "<link=\"\">x", "<b", "<b x>", "<color=red", "x<size=20",
                                           "<=red>", "<<>>"));

// Random tag soup: never crashes, and only ever removes tags, so the shown characters are a
// subsequence of the input.
TEST(RichText, TagSoupNeverInventsCharacters) {
    // Holds the letters of b, color, size and link, so real tags can turn up by chance. It is pure
    // ASCII, which lets the check below compare bytes with code points.
    const std::string alphabet = "<>/=\"#bBcolrsizenk0123456789aF ";
    // A fixed seed with plain modulo, not a library distribution, gives the same markup on every
    // run, so a failing round can be repeated.
    std::mt19937 random(1234);
    engine::TextStyle style = BaseStyle();
    for (int round = 0; round < 400; ++round) {
        std::string markup;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) markup.push_back(alphabet[random() % alphabet.size()]);
        // Every fourth round starts with four tags open, so the soup also runs in a changed style
        // and its closing tags have something to close.
        if (round % 4 == 0) markup = "<b><size=20><color=red><link=x>" + markup;
        const std::u32string shown = Joined(engine::ParseRichText(markup, style));
        size_t at = 0;
        // Greedy subsequence match: `at` moves forward past input the parser dropped. For "<b>a"
        // showing "a" it skips three bytes and matches the fourth. An invented character would run
        // it off the end.
        for (char32_t c : shown) {
            while (at < markup.size() && static_cast<unsigned char>(markup[at]) != c) ++at;
            ASSERT_LT(at, markup.size()) << markup;
            ++at;
        }
        // The box is fixed at 120 x 60, so the picture is 120 wide even when a round leaves no
        // text to draw.
        const engine::TextLayout layout = engine::LayoutText(lumeko::testing::SharedFonts(), markup, style, 120, 60);
        const engine::Image image = engine::RenderText(layout);
        ASSERT_EQ(image.width, 120) << markup;
    }
}

TEST(RichText, RichTextOffKeepsTags) {
    engine::TextStyle style = BaseStyle();
    style.richText = false;
    EXPECT_EQ(engine::ParseRichText("<b>x</b>", style), (std::vector<TextSpan>{Span(U"<b>x</b>")}));
}

struct ColorCase {
    const char* text;
    // Empty means the text must be rejected.
    std::optional<Color> color;
};

TEST(RichText, ParseColorReadsHexAndNames) {
    // Six digits leave alpha at 1 and eight set it, so 40 gives 64 / 255. "#+F8000" has the right
    // length, so only a check of each digit rejects it, and "reddish" shows that a name has to
    // match as a whole.
    for (const ColorCase& c : {ColorCase{"#FF8000", Color{1, 128 / 255.0f, 0, 1}},
                               ColorCase{"#ff800040", Color{1, 128 / 255.0f, 0, 64 / 255.0f}},
                               ColorCase{"Orange", Color{1, 165 / 255.0f, 0, 1}},
                               ColorCase{"clear", Color{0, 0, 0, 0}}, ColorCase{"", std::nullopt},
                               ColorCase{"#FFF", std::nullopt}, ColorCase{"#FF80001", std::nullopt},
                               ColorCase{"#+F8000", std::nullopt}, ColorCase{"reddish", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseColor(c.text), c.color);
    }
}

}  // namespace

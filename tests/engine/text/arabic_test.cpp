#include "engine/text/arabic.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ShapeCase {
    const char* name;
    std::u32string logical;
    std::u32string visual;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ArabicShaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaping, JoinsAndReorders) {
    EXPECT_EQ(engine::ShapeArabic(std::u32string_view(GetParam().logical)), GetParam().visual);
}

// Forms: seen initial FEB3, lam-alef final FEFC, lam-alef isolated FEFB, meem isolated FEE1,
// meem initial FEE3, reh final FEAE, hah initial FEA3, beh medial FE92, alef final FE8E,
// ain initial FECB, dal final FEAA, dal isolated FEA9.
INSTANTIATE_TEST_SUITE_P(
    Table, ArabicShaping,
    ::testing::Values(
        ShapeCase{"SalamWithLamAlefLigature", U"سلام", U"\uFEE1\uFEFC\uFEB3"},
        ShapeCase{"MarhabaAllFourForms", U"مرحبا", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"IsolatedLamAlef", U"لا", U"\uFEFB"},
        ShapeCase{"DalDoesNotJoinForward", U"عدد", U"\uFEA9\uFEAA\uFECB"},
        ShapeCase{"WordsSwapOrder", U"مرحبا سلام", U"\uFEE1\uFEFC\uFEB3 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"LatinRunKeepsItsOrder", U"سلام abc", U"abc \uFEE1\uFEFC\uFEB3"},
        ShapeCase{"LatinFirstStillRightToLeft", U"abc سلام", U"\uFEE1\uFEFC\uFEB3 abc"},
        ShapeCase{"NumbersReadLeftToRight", U"عدد 12", U"12 \uFEA9\uFEAA\uFECB"},
        ShapeCase{"BracketsMirror", U"(سلام)", U"(\uFEE1\uFEFC\uFEB3)"},
        ShapeCase{"ParagraphsShapeApart", U"سلام\nabc (x)", U"\uFEE1\uFEFC\uFEB3\nabc (x)"},
        ShapeCase{"LatinUntouched", U"hello (world) 12", U"hello (world) 12"},
        ShapeCase{"Empty", U"", U""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Arabic, Utf8MatchesCodePoints) {
    EXPECT_EQ(engine::ShapeArabic(std::string("سلام")), "\uFEE1\uFEFC\uFEB3");
    EXPECT_EQ(engine::ShapeArabic(std::string("a\xff")), "a\uFFFD");
}

TEST(Arabic, RightToLeftDetection) {
    EXPECT_TRUE(engine::IsRightToLeftParagraph(U"abc سلام"));
    EXPECT_TRUE(engine::IsRightToLeftParagraph(U"\uFEE1"));
    EXPECT_TRUE(engine::IsRightToLeftParagraph(U"שלום"));
    EXPECT_FALSE(engine::IsRightToLeftParagraph(U"abc 12 안녕"));
    EXPECT_FALSE(engine::IsRightToLeftParagraph(U"\u0661\u0662"));  // Arabic-Indic digits are not letters
}

}  // namespace

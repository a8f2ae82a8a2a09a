/*
 * Checks the popup text helpers on plain strings, without an engine or a popup: filling
 * placeholders, measuring length, spotting blank text and counting lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/popup/src/popup_text.h"

namespace {

using namespace Norvu::Module::Popup;

TEST(PopupText, FormatFillsNumberedPlaceholdersOnly) {
    EXPECT_EQ(FormatIndexed("[{0} → {1} → {2}]", {"파랑", "노랑", "초록"}), "[파랑 → 노랑 → 초록]");
    EXPECT_EQ(FormatIndexed("{1}/{0}", {"200", "12"}), "12/200");
    // One argument makes only {0} valid: {2} is out of range, and the other three are not complete
    // numbered placeholders.
    EXPECT_EQ(FormatIndexed("{2}{x}{}{0", {"a"}), "{2}{x}{}{0") << "unknown and malformed stay";
    EXPECT_EQ(FormatIndexed("{0}{0}", {"ab"}), "abab");
}

TEST(PopupText, LengthCountsSixteenBitUnits) {
    EXPECT_EQ(Utf16Length(""), 0);
    EXPECT_EQ(Utf16Length("abc"), 3);
    EXPECT_EQ(Utf16Length("리뷰"), 2);
    // Four bytes of UTF-8 count as two units, so neither bytes nor characters are being counted.
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2) << "a character beyond the basic plane";
    EXPECT_EQ(Utf16Length("a\nb"), 3);
}

TEST(PopupText, BlankMeansOnlyWhiteSpace) {
    for (const char* blank : {"", " ", "\n\n", " \t\r\n ", "\xC2\xA0", "\xE3\x80\x80 "}) EXPECT_TRUE(IsBlank(blank)) << blank;
    for (const char* text : {"a", "  .", "\n리\n", "\xE2\x80\x8B"}) EXPECT_FALSE(IsBlank(text)) << text;
}

TEST(PopupText, LinesArePiecesBetweenLineFeeds) {
    // The count is line feeds plus one, so a final line feed opens another, empty line.
    EXPECT_EQ(LineCount(""), 1);
    EXPECT_EQ(LineCount("a\nb\n"), 3);
    EXPECT_EQ(LineCount("\n\n\n\n"), 5);
}

}  // namespace

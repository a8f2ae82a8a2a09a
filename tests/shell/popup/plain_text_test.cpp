#include <gtest/gtest.h>

#include <string>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "shell/popup/plain_text.h"

namespace lumeko::testing {
namespace {

// What a reader sees: the spans' characters without the invisible joiner.
std::u32string Visible(const std::vector<engine::TextSpan>& spans) {
    std::u32string out;
    for (const auto& span : spans)
        for (char32_t c : span.text)
            if (c != U'\u2060') out.push_back(c);
    return out;
}

TEST(PlainText, ServiceTextsShowTheirTagsAsTypedAndCarryNoLink) {
    const engine::TextStyle style;
    for (const std::string& text : {
             std::string("<color=red>Sale!</color> <b>now</b>"),
             std::string("Tap <link=\"https://example.invalid\">here</link>"),
             std::string("<size=90>big</size> << <<b>> 3 < 4"),
         }) {
        const auto spans = engine::ParseRichText(Norvu::Module::Popup::PlainText(text), style);
        EXPECT_EQ(Visible(spans), engine::DecodeUtf8(text)) << text;
        for (const auto& span : spans) {
            EXPECT_TRUE(span.link.empty()) << text;
            EXPECT_EQ(span.color, style.color) << text;
            EXPECT_EQ(span.sizePx, style.sizePx) << text;
            EXPECT_FALSE(span.bold) << text;
        }
    }
}

TEST(PlainText, TextWithoutTagsIsUnchanged) {
    EXPECT_EQ(Norvu::Module::Popup::PlainText("공지 > notice 100%"), "공지 > notice 100%");
}

}  // namespace
}  // namespace lumeko::testing

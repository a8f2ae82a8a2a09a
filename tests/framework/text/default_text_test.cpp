/*
 * Checks how the start-up text table is parsed and how a language picks its list, first on small
 * inline JSON and then on the JSON asset in the source tree. Both tests go through Parse, whose
 * optional result says whether the input was usable, and then through GetLocalData, which hands
 * out a pointer to one language's list. Because the second test reads the real data, an edit to
 * that asset can fail it without any change to code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/text/default_text.h"

using engine::SystemLanguage;
using Norvu::Module::Text::DefaultText;

namespace {

// A file that cannot be opened gives an empty string here rather than an error, so the problem
// first shows in the caller's checks on the parsed result.
std::string ShippedDefaultTexts() {
    std::ifstream in(std::string(LUMEKO_SOURCE_DIR) + "/data/default_localize_text.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DefaultText, TheDeviceLanguageListElseEnglishElseNone) {
    const auto texts = DefaultText::Parse(R"({"localDataList": [
        {"key": "korean", "dataList": [{"key": "confirm", "value": "확인"}]},
        {"key": "English", "dataList": [{"key": "confirm", "value": "OK"}]},
        {"key": "korean", "dataList": [{"key": "confirm", "value": "second"}]},
        {"key": "klingon", "dataList": []}]})");
    ASSERT_TRUE(texts.has_value());
    ASSERT_EQ(texts->localDataList.size(), 3u) << "the unknown language is skipped";
    // Both Korean lists are kept after parsing, and the lookup takes the first in file order, so
    // the later "second" must not show up.
    EXPECT_EQ(texts->GetLocalData(SystemLanguage::Korean)->dataList.at(0).value, "확인");
    EXPECT_EQ(texts->GetLocalData(SystemLanguage::French)->dataList.at(0).value, "OK");
    const auto koreanOnly = DefaultText::Parse(R"({"localDataList": [{"key": "korean", "dataList": []}]})");
    // With neither the asked language nor English in the table there is nothing to fall back on,
    // so callers have to expect a null pointer.
    EXPECT_EQ(koreanOnly->GetLocalData(SystemLanguage::French), nullptr);
    // Well-formed JSON of the wrong shape is refused in the same way as text that is not JSON.
    EXPECT_FALSE(DefaultText::Parse("[1, 2]").has_value());
    EXPECT_FALSE(DefaultText::Parse("{not json").has_value());
}

TEST(DefaultText, TheShippedAssetHasTheFiveStartUpTextsInEveryPackLanguage) {
    const auto texts = DefaultText::Parse(ShippedDefaultTexts());
    ASSERT_TRUE(texts.has_value());
    for (SystemLanguage language :
         {SystemLanguage::Arabic, SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
          SystemLanguage::ChineseTraditional, SystemLanguage::English, SystemLanguage::German,
          SystemLanguage::Indonesian, SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Portuguese,
          SystemLanguage::Spanish}) {
        const auto* local = texts->GetLocalData(language);
        ASSERT_NE(local, nullptr);
        // The English fallback would satisfy the null check for a language that has no list, so
        // the key is compared as well.
        EXPECT_EQ(local->key, language) << engine::LanguageName(language) << " has a list of its own";
        for (const char* key : {"internet_error", "unknown_error", "notice", "terms", "confirm"}) {
            auto it = std::find_if(local->dataList.begin(), local->dataList.end(),
                                   [&](const auto& entry) { return entry.key == key; });
            ASSERT_NE(it, local->dataList.end()) << engine::LanguageName(language) << " " << key;
            EXPECT_FALSE(it->value.empty());
        }
        // Needs no end check of its own, since the loop above has already asserted that "terms" is
        // present.
        const auto terms = std::find_if(local->dataList.begin(), local->dataList.end(),
                                        [](const auto& entry) { return entry.key == "terms"; });
        EXPECT_NE(terms->value.find("{0}"), std::string::npos) << "the service link goes into the consent text";
        EXPECT_NE(terms->value.find("{1}"), std::string::npos) << "and the privacy link";
    }
}

}  // namespace

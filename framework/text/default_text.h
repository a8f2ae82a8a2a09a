#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/system_language.h"

namespace Norvu::Module::Text {

struct StringData {
    std::string key;
    std::string value;  ///< may hold backslash-n for a line break
};

/// The default texts of one language.
struct LocalData {
    engine::SystemLanguage key = engine::SystemLanguage::English;
    std::vector<StringData> dataList;
};

/// The built-in default texts per language (the resource "default_localize_text"), for the texts
/// needed before any language pack exists.
class DefaultText {
public:
    static constexpr std::string_view kResourceName = "default_localize_text";

    std::vector<LocalData> localDataList;

    /// From JSON: {"localDataList": [{"key": "<language>", "dataList": [{"key", "value"}]}]},
    /// languages by name ("korean") or locale; an unknown language's list is skipped (logged).
    /// Nullopt (logged) when the text is not such a document.
    static std::optional<DefaultText> Parse(std::string_view json);

    /// The first list of `language`, else the first English list, else null.
    const LocalData* GetLocalData(engine::SystemLanguage language) const;
};

}  // namespace Norvu::Module::Text

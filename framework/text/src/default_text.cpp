/*
 * Reads the default texts from JSON into one list per language and picks the list for a language.
 * A malformed document or a wrong outer shape fails the whole parse, while a bad list or entry
 * inside it is left out and the rest is kept.
 */
#include "framework/text/default_text.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Norvu::Module::Text {

std::optional<DefaultText> DefaultText::Parse(std::string_view json) {
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("localDataList") ||
        !document["localDataList"].is_array()) {
        engine::LogError("DefaultText: not a default text document");
        return std::nullopt;
    }
    DefaultText result;
    for (const auto& list : document["localDataList"]) {
        if (!list.is_object() || !list.contains("key") || !list["key"].is_string()) continue;
        const std::string name = list["key"].get<std::string>();
        const auto language = engine::ParseLanguage(name);
        if (!language) {
            engine::LogWarning("DefaultText: unknown language \"" + name + "\"; its texts are skipped");
            continue;
        }
        LocalData local{*language, {}};
        // Entries lacking a text key or value are dropped without a log line. A known language
        // with no usable entries still gets its empty list, which GetLocalData then returns
        // instead of English.
        if (list.contains("dataList") && list["dataList"].is_array())
            for (const auto& entry : list["dataList"])
                if (entry.is_object() && entry.value("key", nlohmann::json()).is_string() &&
                    entry.value("value", nlohmann::json()).is_string())
                    local.dataList.push_back({entry["key"].get<std::string>(), entry["value"].get<std::string>()});
        result.localDataList.push_back(std::move(local));
    }
    return result;
}

const LocalData* DefaultText::GetLocalData(engine::SystemLanguage language) const {
    for (const LocalData& local : localDataList)
        if (local.key == language) return &local;
    // Needs a second pass: English may stand before the requested language, and a single pass
    // accepting either would return it too early.
    for (const LocalData& local : localDataList)
        if (local.key == engine::SystemLanguage::English) return &local;
    return nullptr;
}

}  // namespace Norvu::Module::Text

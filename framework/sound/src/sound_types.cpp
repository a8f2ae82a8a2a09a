/*
 * Maps sound channels to their text names and back and to the engine's clip kinds, and writes a
 * sound sheet as compact JSON. Parsing a name compares it with the output of ToString, so the two
 * directions share one spelling.
 */
#include "framework/sound/sound_types.h"

#include <nlohmann/json.hpp>

namespace Norvu::Module::Sound {

std::string_view ToString(ESoundType type) {
    switch (type) {
        case ESoundType::Bgm: return "Bgm";
        case ESoundType::Narration: return "Narration";
        case ESoundType::Effect: return "Effect";
        case ESoundType::UI: return "UI";
    }
    return "";
}

std::optional<ESoundType> ParseSoundType(std::string_view name) {
    // The match is exact, so "UI" is found and "ui" gives nullopt. A new channel has to be listed
    // here as well, or its name could be written but not read back.
    for (ESoundType type : {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI})
        if (ToString(type) == name) return type;
    return std::nullopt;
}

engine::ClipKind ClipKindFor(ESoundType type) {
    switch (type) {
        case ESoundType::Bgm: return engine::ClipKind::Music;
        case ESoundType::Narration: return engine::ClipKind::Narration;
        case ESoundType::UI: return engine::ClipKind::Ui;
        // Leaves the switch to share the fallback below with values outside the enumeration.
        case ESoundType::Effect: break;
    }
    return engine::ClipKind::Effect;
}

std::string ToJson(const SoundSheet& sheet) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const SoundSheetRow& row : sheet.datas) {
        nlohmann::ordered_json r;
        r["category1"] = row.category1;
        r["category2"] = row.category2;
        r["type"] = row.type;
        r["localize"] = row.localize;
        // Spelled file_name here but fileName in the sound table's rows, so the two formats cannot
        // be swapped.
        r["file_name"] = row.file_name;
        r["ext"] = row.ext;
        r["delay"] = row.delay;
        r["loop"] = row.loop;
        r["interval"] = row.interval;
        r["volume"] = row.volume;
        r["overlap"] = row.overlap;
        r["key"] = row.key;
        rows.push_back(std::move(r));
    }
    nlohmann::ordered_json out;
    out["datas"] = std::move(rows);
    return out.dump();
}

}  // namespace Norvu::Module::Sound

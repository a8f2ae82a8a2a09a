/*
 * Turns the sound table's JSON text into SoundSource rows and writes such rows back as JSON.
 * Loading goes from a resource path to its text, then to a parsed document, then row by row. A bad
 * row is logged and left out while the others stay, and a missing or unusable document gives an
 * empty table, so the loading functions do not return null. Clip paths become clips through
 * Resources while a row is parsed, and the writer puts the clips' names back. Reader and writer
 * each spell out the field names, so a new field has to be added to both.
 */
#include "framework/sound/sound_table_file.h"

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Norvu::Module::Sound {
namespace {

using Json = nlohmann::json;

// Reads one field when present; a present field of the wrong type makes the row bad.
template <class T>
bool Read(const Json& row, const char* name, T& out) {
    auto it = row.find(name);
    // A missing or null field counts as success and leaves `out` as it was, so the row keeps its
    // default.
    if (it == row.end() || it->is_null()) return true;
    // bool has to be tested before the integral branch: it is an integral type too, and there a
    // JSON true would be refused.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        // A number written as 1.0 is not an integer to the JSON library and spoils the row here,
        // while the floating-point branch takes both 1 and 1.0.
        if (!it->is_number_integer()) return false;
    } else {
        if (!it->is_number()) return false;
    }
    out = it->get<T>();
    return true;
}

std::shared_ptr<SoundSource> ParseRow(const Json& json, engine::Resources& resources, std::string& problem) {
    if (!json.is_object()) {
        problem = "not an object";
        return nullptr;
    }
    auto row = std::make_shared<SoundSource>();
    std::string type;
    // The chain stops at the first bad field, which leaves the row half filled; it is then dropped
    // as a whole.
    const bool fieldsOk = Read(json, "category1", row->category1) && Read(json, "category2", row->category2) &&
                          Read(json, "type", type) && Read(json, "localize", row->localize) &&
                          Read(json, "fileName", row->fileName) && Read(json, "ext", row->ext) &&
                          Read(json, "delay", row->delay) && Read(json, "loop", row->loop) &&
                          Read(json, "interval", row->interval) && Read(json, "volume", row->volume) &&
                          Read(json, "overlap", row->overlap) && Read(json, "key", row->key) &&
                          Read(json, "idx", row->idx);
    if (!fieldsOk) {
        problem = "a field of the wrong type";
        return nullptr;
    }
    // A row without a type leaves `type` empty, which matches no channel, so this field is
    // required in practice although Read accepts its absence.
    auto channel = ParseSoundType(type);
    if (!channel) {
        problem = "unknown channel '" + type + "'";
        return nullptr;
    }
    // Must be set before the clips are requested, since the clip kind is derived from it.
    row->type = *channel;
    auto clips = json.find("clips");
    if (clips != json.end() && !clips->is_null()) {
        if (!clips->is_array()) {
            problem = "clips is not a list";
            return nullptr;
        }
        for (const Json& path : *clips) {
            if (!path.is_string()) {
                problem = "a clip path is not text";
                return nullptr;
            }
            row->clips.push_back(resources.Clip(path.get<std::string>(), ClipKindFor(row->type)));
        }
    }
    return row;
}

// The float's shortest decimal, as a double that prints the same: 0.8f is written 0.8.
double Shortest(float value) {
    // Widening 0.8f directly gives about 0.800000011920929, and the JSON would show all those
    // digits. Without a precision, to_chars writes the fewest digits that still identify the
    // float, "0.8", and from_chars reads them as the double nearest to 0.8. If to_chars fails, the
    // plainly widened value is returned.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    double out = value;
    if (error == std::errc()) std::from_chars(text, end, out);
    return out;
}

using OrderedJson = nlohmann::ordered_json;

// One row on one line, members in the file's order, with ", " and ": " between items as the file
// is kept by hand.
std::string RowLine(const SoundSource& row) {
    // Null clips are left out, so the written list can be shorter than row.clips.
    OrderedJson clips = OrderedJson::array();
    for (const AudioClip& clip : row.clips)
        if (clip) clips.push_back(clip->name);
    OrderedJson out = OrderedJson::object();
    // ordered_json keeps insertion order, so the order of these assignments is the order of
    // members in the file.
    out["category1"] = row.category1;
    out["category2"] = row.category2;
    out["type"] = std::string(ToString(row.type));
    out["localize"] = row.localize;
    out["fileName"] = row.fileName;
    out["ext"] = row.ext;
    out["delay"] = Shortest(row.delay);
    out["loop"] = row.loop;
    out["interval"] = Shortest(row.interval);
    out["volume"] = Shortest(row.volume);
    out["overlap"] = row.overlap;
    out["key"] = row.key;
    out["clips"] = std::move(clips);
    out["idx"] = row.idx;
    std::string line = "{";
    // dump() on the whole object would put no spaces after commas and colons, so the line is
    // joined by hand. Keys and values are still dumped one at a time to get their quoting and
    // escaping: two clips a and b come out as ["a", "b"].
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it != out.begin()) line += ", ";
        line += OrderedJson(it.key()).dump() + ": ";
        if (it.value().is_array()) {
            line += "[";
            for (size_t i = 0; i < it.value().size(); ++i) line += (i > 0 ? ", " : "") + it.value()[i].dump();
            line += "]";
        } else {
            line += it.value().dump();
        }
    }
    return line + "}";
}

}  // namespace

std::string SoundSourceDataToJson(const SoundSourceData& table) {
    std::string text = "{\n  \"soundSourceList\": [";
    bool first = true;
    for (const auto& row : table.soundSourceList) {
        if (row == nullptr) continue;
        // The comma depends on `first` and not on a position, because a skipped null row at the
        // start would otherwise leave a comma before the first written row.
        text += first ? "\n    " : ",\n    ";
        first = false;
        text += RowLine(*row);
    }
    text += "\n  ]\n}\n";
    return text;
}

std::shared_ptr<SoundSourceData> ParseSoundSourceData(std::string_view json, engine::Resources& resources,
                                                      std::string_view origin) {
    auto table = std::make_shared<SoundSourceData>();
    const Json doc = Json::parse(json, nullptr, false);
    const std::string where(origin);
    // The order of these tests matters: operator[] on a const document needs an object that has
    // the key, so both are established before it is used.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("soundSourceList") ||
        !doc["soundSourceList"].is_array()) {
        engine::LogError("sound table " + where + ": not a {\"soundSourceList\": [...]} document, table left empty");
        return table;
    }
    int index = 0;
    for (const Json& entry : doc["soundSourceList"]) {
        std::string problem;
        if (auto row = ParseRow(entry, resources, problem)) {
            table->Add(std::move(row));
        } else {
            engine::LogError("sound table " + where + ": row " + std::to_string(index) + " skipped, " + problem);
        }
        // Counts skipped rows too, so the logged number is the row's zero-based position in the
        // file.
        ++index;
    }
    return table;
}

std::shared_ptr<SoundSourceData> LoadSoundSourceData(engine::Resources& resources, std::string_view path) {
    std::optional<std::string> text = resources.Text(path);
    if (!text) {
        // Lives as long as the process, so a missing path is logged on the first load and later
        // loads of it stay quiet.
        static std::set<std::string, std::less<>> reported;
        if (reported.emplace(path).second)
            engine::LogError("sound table " + std::string(path) + " is missing, no sound will play");
        return std::make_shared<SoundSourceData>();
    }
    return ParseSoundSourceData(*text, resources, path);
}

}  // namespace Norvu::Module::Sound

/*
 * Moves sound rows between the in-memory table and the spreadsheet's web script, and works out
 * which audio clips each row stands for. A download passes through three gates, the HTTP result, a
 * quick look at the body and a full parse, before the table is touched; accepted rows are then
 * rebuilt one by one with their clips. An upload sorts the table in place, serializes it and posts
 * it to the same URL. Both requests finish in a callback that uses this object, so the manager
 * must outlive them. Clip lookup is shared by the download and the local rescan.
 */
#include "tools/sheet_sync/sheet_sync_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/sound/sound_types.h"

namespace lumeko::tools {
namespace {

using Json = nlohmann::json;
using Norvu::Module::Sound::ClipKindFor;
using Norvu::Module::Sound::ExpandClipNames;
using Norvu::Module::Sound::ParseSoundType;
using Norvu::Module::Sound::SoundSource;

// A sheet cell of the wrong kind reads as empty, as a blank cell would.
template <class T>
T Cell(const Json& row, const char* name, T fallback = {}) {
    // A missing column and a wrong kind give the same fallback, and no text is converted: a delay
    // sent as the string "0.5" reads as 0, and a loop sent as 1 reads as false.
    auto it = row.find(name);
    if (it == row.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else {
        return it->is_number() ? it->get<T>() : fallback;
    }
}

// A clip name from a sheet must stay inside its channel's folder.
bool StaysInFolder(std::string_view name) {
    if (name.find('\\') != std::string_view::npos || name.starts_with('/')) return false;
    // Checks the name one "/" segment at a time. "a/../b" yields "a" and then "..", which is
    // refused, while "a..b" is a single segment and passes. At the last segment slash equals the
    // size, so at moves past the end and the loop stops.
    size_t at = 0;
    while (at <= name.size()) {
        const size_t slash = std::min(name.find('/', at), name.size());
        if (name.substr(at, slash - at) == "..") return false;
        at = slash + 1;
    }
    return true;
}

}  // namespace

SheetSyncManager::SheetSyncManager(engine::HttpClient& http, engine::Resources& resources, SoundSourceData& data)
    : http_(http), resources_(resources), data_(data) {}

void SheetSyncManager::Download(Result onEnded) {
    // The wrapper accepts an empty callback; DownloadSheetData calls its own without a test, so a
    // direct caller must pass a real one.
    DownloadSheetData([onEnded = std::move(onEnded)](bool ok) {
        engine::LogInfo(std::string("download result : ") + (ok ? "true" : "false"));
        if (onEnded) onEnded(ok);
    });
}

void SheetSyncManager::Upload(Result onEnded) {
    UploadSheetData([onEnded = std::move(onEnded)](bool ok) {
        engine::LogInfo(std::string("upload result : ") + (ok ? "true" : "false"));
        if (onEnded) onEnded(ok);
    });
}

void SheetSyncManager::FindAudioFile() {
    // The clip list is replaced, not extended, so repeated runs do not pile up clips and a refused
    // name leaves the row with none.
    for (const auto& row : data_.soundSourceList)
        if (row) row->clips = GetClipsByName(row->type, row->fileName);
}

std::string SheetSyncManager::DocumentId() const {
    std::string_view rest = SHEET_URL;
    // With prefix "P/", "P/abc/edit" gives "abc". If the prefix is empty or does not match, the
    // cut starts at the beginning of SHEET_URL.
    if (!DOCUMENT_PREFIX.empty() && rest.starts_with(DOCUMENT_PREFIX)) rest.remove_prefix(DOCUMENT_PREFIX.size());
    return std::string(rest.substr(0, rest.find('/')));
}

std::string SheetSyncManager::MakeURL() const {
    engine::HttpForm query;
    query.Add("sheetName", sheetName).Add("category1", category1).Add("category2", category2).Add("sheetId", DocumentId());
    return SCRIPT_APP_URL + "?" + query.Encode();
}

bool SheetSyncManager::ValidJson(std::string_view text) {
    // Looks at the first and last characters only, so a body ending in a newline is refused.
    // ReadSheet does the real parsing for downloads.
    return !text.empty() && text.front() == '{' && text.back() == '}';
}

void SheetSyncManager::DownloadSheetData(Result onEnded) {
    engine::LogInfo("<color=blue>Downloading..</color> : " + sheetName);
    http_.Send(engine::HttpRequest::Get(MakeURL()), [this, onEnded = std::move(onEnded)](const engine::HttpResponse& r) {
        // ReadSheet stays last because it alone changes the table; a failed earlier check skips
        // it.
        onEnded(Answered(r, "download") && ValidJson(r.body) && ReadSheet(r.body));
    });
}

bool SheetSyncManager::Answered(const engine::HttpResponse& r, const char* action) const {
    // HttpError passes here because the script did answer, and its body is logged before the
    // status is reported as a failure.
    if (r.result != engine::HttpResult::Success && r.result != engine::HttpResult::HttpError) {
        engine::LogError(r.error);
        return false;
    }
    engine::LogInfo("<color=green>Response</color> : " + sheetName + "\n" + r.body);
    if (r.result == engine::HttpResult::HttpError) {
        engine::LogError(std::string("sheet ") + action + ": the script answered status " + std::to_string(r.status));
        return false;
    }
    return true;
}

bool SheetSyncManager::ReadSheet(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value that the next test
    // catches.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("datas") || !doc["datas"].is_array()) {
        engine::LogError("sheet download: the answer is not a sheet ({\"datas\": [...]}); the table is unchanged");
        return false;
    }
    data_.Clear();
    int taken = 0;
    for (const Json& cell : doc["datas"]) {
        if (!cell.is_object()) continue;
        const std::string key = Cell<std::string>(cell, "key");
        const auto channel = ParseSoundType(Cell<std::string>(cell, "type"));
        if (key.empty() || !channel) continue;
        auto row = std::make_shared<SoundSource>();
        row->category1 = Cell<std::string>(cell, "category1");
        row->category2 = Cell<std::string>(cell, "category2");
        row->type = *channel;
        row->localize = Cell<bool>(cell, "localize");
        row->fileName = Cell<std::string>(cell, "file_name");
        row->ext = Cell<std::string>(cell, "ext");
        row->delay = Cell<float>(cell, "delay");
        row->loop = Cell<bool>(cell, "loop");
        row->interval = Cell<float>(cell, "interval");
        row->volume = Cell<float>(cell, "volume");
        row->overlap = Cell<int32_t>(cell, "overlap");
        row->key = key;
        // Counts kept rows only: if the second of three cells is skipped, the others get 0 and 1.
        row->idx = taken++;
        row->clips = GetClipsByName(row->type, row->fileName);
        data_.Add(std::move(row));
    }
    data_.Save();
    return true;
}

void SheetSyncManager::UploadSheetData(Result onEnded) {
    // Reorders the table itself, not a copy. A null row sorts as idx 0, and equal values keep
    // their order.
    std::stable_sort(data_.soundSourceList.begin(), data_.soundSourceList.end(),
                     [](const auto& a, const auto& b) { return (a ? a->idx : 0) < (b ? b->idx : 0); });
    engine::LogInfo("<color=blue>Uploading..</color> : " + sheetName);
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = MakeURL();
    request.body = Norvu::Module::Sound::ToJson(data_.ToSoundSheet());
    request.contentType = "application/json";
    // Must precede Send, which takes the request by move.
    engine::LogInfo(request.body);
    http_.Send(std::move(request), [this, onEnded = std::move(onEnded)](const engine::HttpResponse& r) {
        onEnded(Answered(r, "upload") && ValidJson(r.body));
    });
}

std::string SheetSyncManager::Root(ESoundType type) const {
    std::string root;
    switch (type) {
        case ESoundType::Bgm: root = BGM_PATH_ROOT; break;
        case ESoundType::Narration: root = NARRATION_PATH_ROOT; break;
        case ESoundType::Effect: root = EFFECT_PATH_ROOT; break;
        case ESoundType::UI: root = UI_PATH_ROOT; break;
    }
    // Turns "sound/UI" into "sound/UI/". An empty root stays empty, since a lone "/" would make
    // the clip path absolute.
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

std::vector<AudioClip> SheetSyncManager::GetClipsByName(ESoundType type, std::string_view fileName) {
    std::vector<AudioClip> clips;
    if (!StaysInFolder(fileName)) {
        engine::LogError("sheet: clip name '" + std::string(fileName) + "' leaves its folder; no clip");
        return clips;
    }
    const auto names = ExpandClipNames(fileName);
    if (!names) {
        engine::LogError("sheet: malformed clip range '" + std::string(fileName) + "'; no clip");
        return clips;
    }
    const std::string root = Root(type);
    for (const std::string& name : *names) {
        const std::string path = root + name;
        // A generated stand-in is no clip of the sheet's: only files that exist count.
        if (resources_.Exists(path)) clips.push_back(resources_.Clip(path, ClipKindFor(type)));
    }
    return clips;
}

}  // namespace lumeko::tools

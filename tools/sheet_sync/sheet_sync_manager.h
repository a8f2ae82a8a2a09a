#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/platform/http.h"
#include "framework/sound/sound_source_data.h"

namespace lumeko::tools {

using Norvu::Module::Sound::AudioClip;
using Norvu::Module::Sound::ESoundType;
using Norvu::Module::Sound::SoundSourceData;

/// Keeps the sound table in step with the shared sound spreadsheet through the sheet's web script:
/// download the sheet into the table, upload the table to the sheet, reload every row's clips.
/// A developer's tool run by hand; every address is a setting.
class SheetSyncManager {
public:
    using Result = std::function<void(bool)>;

    SheetSyncManager(engine::HttpClient& http, engine::Resources& resources, SoundSourceData& data);

    std::string SHEET_URL;       ///< the spreadsheet's address
    std::string SCRIPT_APP_URL;  ///< the address of the sheet's web script
    std::string DOCUMENT_PREFIX; ///< the part of SHEET_URL before the document id (host + "/spreadsheets/d/")
    std::string sheetName;
    std::string category1;
    std::string category2;
    std::string BGM_PATH_ROOT = "sound/Bgm";
    std::string EFFECT_PATH_ROOT = "sound/Effect";
    std::string NARRATION_PATH_ROOT = "sound/Narration";
    std::string UI_PATH_ROOT = "sound/UI";

    /// DownloadSheetData, logging "download result : true|false".
    void Download(Result onEnded = {});
    /// UploadSheetData, logging "upload result : true|false".
    void Upload(Result onEnded = {});
    /// Every row's clips from its channel's folder and file name.
    void FindAudioFile();

    /// GETs the sheet; only an answer that is a sheet (status below 400, a JSON object with a
    /// "datas" array) replaces the table. Exactly one callback, also for a network error.
    void DownloadSheetData(Result onEnded);
    /// POSTs the table, rows in idx order; true for an answer below 400 that is a JSON object.
    void UploadSheetData(Result onEnded);

    /// The clips a row's file name stands for in the channel's folder, in load order; clips that
    /// do not exist are left out. A name that could leave the folder ("..", an absolute path, a
    /// backslash) or a malformed range gives none, with a log line.
    std::vector<AudioClip> GetClipsByName(ESoundType type, std::string_view fileName);

    /// SCRIPT_APP_URL?sheetName=..&category1=..&category2=..&sheetId=.., values percent-encoded.
    std::string MakeURL() const;
    /// The document id in SHEET_URL: after DOCUMENT_PREFIX, up to the next "/".
    std::string DocumentId() const;
    static bool ValidJson(std::string_view text);

private:
    /// Whether the script answered with a status below 400 (logging the answer); a network
    /// error or an error status is logged and gives false.
    bool Answered(const engine::HttpResponse& response, const char* action) const;
    /// Reads a downloaded sheet into the table; false leaves the table untouched.
    bool ReadSheet(const std::string& text);
    std::string Root(ESoundType type) const;

    engine::HttpClient& http_;
    engine::Resources& resources_;
    SoundSourceData& data_;
};

}  // namespace lumeko::tools

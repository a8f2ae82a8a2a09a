// lumeko-sheet-sync: keeps the sound table file in step with the shared sound spreadsheet.
//
//   lumeko-sheet-sync download|upload|find-audio [options]
//
// The addresses are settings, from options or the environment (no address is built in):
//   --script-url URL       LUMEKO_SHEET_SCRIPT_URL       the sheet's web script
//   --sheet-url URL        LUMEKO_SHEET_URL              the spreadsheet's address
//   --document-prefix P    LUMEKO_SHEET_DOCUMENT_PREFIX  the part of the sheet's address before its id
//   --sheet NAME, --category1 TEXT, --category2 TEXT    what to read or write
//   --data-root DIR        the resource folder (default: data)
//   --table FILE           the table file (default: <data-root>/sound/ScriptableObject/cleanup.json)
//   --timeout SECONDS      for the whole request (default 30)
// Exit status: 0 done, 1 the action failed (the table file is then unchanged), 2 bad usage.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/platform/http.h"
#include "framework/sound/sound_table_file.h"
#include "tools/sheet_sync/sheet_sync_manager.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "lumeko-sheet-sync: " << why << "\n"
              << "usage: lumeko-sheet-sync download|upload|find-audio [--script-url URL] [--sheet-url URL]\n"
              << "       [--document-prefix P] [--sheet NAME] [--category1 T] [--category2 T]\n"
              << "       [--data-root DIR] [--table FILE] [--timeout SECONDS]\n";
    return 2;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Written beside and renamed over, so a failed write never leaves half a table.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no action");
    const std::string action = argv[1];
    if (action == "--help" || action == "-h") {
        Usage("keeps the sound table in step with the sound spreadsheet");
        return 0;
    }
    if (action != "download" && action != "upload" && action != "find-audio") return Usage("unknown action " + action);

    std::map<std::string, std::string> options{{"--script-url", Env("LUMEKO_SHEET_SCRIPT_URL")},
                                               {"--sheet-url", Env("LUMEKO_SHEET_URL")},
                                               {"--document-prefix", Env("LUMEKO_SHEET_DOCUMENT_PREFIX")},
                                               {"--sheet", ""},
                                               {"--category1", ""},
                                               {"--category2", ""},
                                               {"--data-root", "data"},
                                               {"--table", ""},
                                               {"--timeout", "30"}};
    for (int i = 2; i < argc; i += 2) {
        const std::string name = argv[i];
        if (!options.contains(name)) return Usage("unknown option " + name);
        if (i + 1 >= argc) return Usage(name + " needs a value");
        options[name] = argv[i + 1];
    }
    const std::filesystem::path dataRoot = options["--data-root"];
    const std::filesystem::path tablePath = options["--table"].empty()
                                                ? dataRoot / "sound/ScriptableObject/cleanup.json"
                                                : std::filesystem::path(options["--table"]);
    if (action != "find-audio" && options["--script-url"].empty()) return Usage("no script address (--script-url)");

    engine::Resources resources(dataRoot);
    std::ifstream in(tablePath, std::ios::binary);
    if (!in) {
        std::cerr << "lumeko-sheet-sync: cannot read " << tablePath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto table = Norvu::Module::Sound::ParseSoundSourceData(text.str(), resources, tablePath.string());

    engine::HttpSettings settings;
    settings.defaultTimeoutSeconds = std::atof(options["--timeout"].c_str());
    engine::HttpClient http(settings);
    lumeko::tools::SheetSyncManager sync(http, resources, *table);
    sync.SCRIPT_APP_URL = options["--script-url"];
    sync.SHEET_URL = options["--sheet-url"];
    sync.DOCUMENT_PREFIX = options["--document-prefix"];
    sync.sheetName = options["--sheet"];
    sync.category1 = options["--category1"];
    sync.category2 = options["--category2"];

    bool ok = false;
    if (action == "find-audio") {
        sync.FindAudioFile();
        ok = true;
    } else {
        bool finished = false;
        auto done = [&](bool result) {
            ok = result;
            finished = true;
        };
        if (action == "download") sync.Download(done);
        else sync.Upload(done);
        while (!finished) {
            http.Wait(100);
            http.Poll();
        }
    }
    if (ok && action != "upload" && !WriteFile(tablePath, Norvu::Module::Sound::SoundSourceDataToJson(*table))) {
        std::cerr << "lumeko-sheet-sync: cannot write " << tablePath << "\n";
        return 1;
    }
    return ok ? 0 : 1;
}

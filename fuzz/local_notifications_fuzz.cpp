// The desktop host's local notifications: a record from the game's "setLocalPush" call merged
// into the kept file <persistent>/local_notifications.json. The input is the record, a line
// break, then the kept file as found on disk.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/host/desktop_host.h"
#include "engine/host/native_bridge.h"
#include "fuzz/fuzz_support.h"

using lumeko::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [line, kept] = lumeko::fuzz::SplitFirstLine(data, size);
    const std::string record(line);

    engine::Engine engine;
    engine::DesktopHostSettings settings;
    settings.persistentFolder = lumeko::fuzz::ScratchFolder();
    auto& bridge = engine::NativeBridge::Install(
        engine,
        std::make_unique<engine::DesktopHost>(engine, settings, [](std::string_view) { return false; }));
    const auto file = settings.persistentFolder / "local_notifications.json";
    if (!lumeko::fuzz::WriteFile(file, {reinterpret_cast<const uint8_t*>(kept.data()), kept.size()}))
        return 0;

    bridge.Call(bridge.GetInstance(engine::kNativeUtilClass), "setLocalPush", {record});
    const auto parsedRecord = nlohmann::json::parse(record, nullptr, false);
    const bool textKey =
        parsedRecord.is_object() && (!parsedRecord.contains("key") || parsedRecord["key"].is_string());
    if (textKey) {
        std::ifstream in(file);
        const auto all = nlohmann::json::parse(in, nullptr, false);
        Require(all.is_array(), "the kept file is a list after a save");
        bool found = false;
        for (const auto& entry : all)
            found = found || entry == parsedRecord;
        Require(found, "the saved record is in the list");
    }
    return 0;
}

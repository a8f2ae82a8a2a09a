// The language packs: zip files opened with libzip (engine::AssetPack) and installed by
// LocalizeResourceManager as a debug build does, from the streaming folder. Then everything the
// game reads from a pack: the string table "lumeko_text" and its texts, pictures, clips, text
// assets. The first byte picks the device language (the Arabic pack shapes its texts).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "framework/localize/localize_resource_manager.h"
#include "fuzz/fuzz_support.h"

namespace {

using Manager = Norvu::Module::Localize::LocalizeResourceManager;
using lumeko::fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = lumeko::fuzz::Select(data, size);
    const auto language =
        input.selector % 2 == 0 ? engine::SystemLanguage::English : engine::SystemLanguage::Arabic;
    const auto& folder = lumeko::fuzz::ScratchFolder();
    if (!lumeko::fuzz::WriteFile(folder / Manager::GetAssetBundleNameByLanguage(language), input.bytes))
        return 0;

    engine::Engine engine;
    engine::ApplicationSettings settings;
    settings.language = language;
    settings.debugBuild = true;
    settings.persistentDataPath = folder / "persistent";
    settings.streamingAssetsPath = folder;
    engine.SetService(std::make_unique<engine::Application>(engine, settings));

    Manager& manager = Manager::Instance();
    bool loaded = false;
    manager.LoadBundleProcess({}, [&](bool ok, auto) { loaded = ok; });
    Require(loaded == manager.HasAssetBundle(), "the result tells whether a pack is installed");
    if (!loaded)
        return 0;

    manager.LoadTextDataFromBundle("lumeko_text");
    Require(manager.StringTable() != nullptr, "a read table exists, even when empty");
    for (const auto& [key, text] : *manager.StringTable())
        (void)manager.GetStringByKey(key);

    const auto& pack = manager.AssetBundle();
    for (const std::string& name : pack->AssetNames()) {
        Require(pack->Has(name), "every listed asset is there");
        (void)pack->Bytes(name);
        (void)manager.GetTextAssetByName(name);
        if (auto sprite = manager.GetSpriteByName(name))
            Require(manager.GetTextureByName(name) != nullptr, "kept");
        if (auto clip = manager.GetAudioClipByName(name))
            Require(clip->name == name, "a clip carries its name");
    }
    return 0;
}

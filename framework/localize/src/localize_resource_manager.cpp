/*
 * Chooses the pack for the device language, installs it and reads its string table. Debug builds
 * open the pack in the streaming folder; other builds first remove the previously recorded pack if
 * the language changed, then fetch the new one from the store and fall back to the default pack in
 * the streaming folder. Both ways end in Install, which also routes sound clips to the pack.
 * LoadTextDataFromBundle has to come after a successful load, since it reads from the installed
 * pack.
 */
#include "framework/localize/localize_resource_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "framework/sound/sound_source_data.h"
#include "framework/text/xml_manager.h"

namespace Norvu::Module::Localize {

using engine::LogInfo;

namespace {

// A failure must never reach the popup with an empty message.
class DefaultBundleError final : public bundleRequestError {
public:
    std::string GetErrorStringOrEmpty() const override { return GetDefaultError(); }
};

}  // namespace

void LocalizeResourceManager::OnCreate() {
    // Replaces the base hook: Instance alone registers the manager.
    KeepAcrossLoads();
    // The downloader sits on the manager's own object, so its routines are hosted there and stay
    // with the manager across scene loads.
    auto& downloader = Owner().AddComponent<AssetBundleDownloader>();
    GetEngine().CreateNow(downloader);
    _assetBundleDownloader = &downloader;
}

void LocalizeResourceManager::OnDestroy() {
    // Only Install sets the provider, so without a pack there is nothing to take back.
    if (_assetBundle != nullptr) Sound::SetBundleClipProvider({});
    PersistentSingleton::OnDestroy();
}

// Returns the downloader even if the reference is empty: it first looks for one on the object and
// adds one only if there is none, which avoids a second downloader.
AssetBundleDownloader& LocalizeResourceManager::BundleDownloader() {
    if (!_assetBundleDownloader) {
        _assetBundleDownloader = Owner().GetComponent<AssetBundleDownloader>();
        if (!_assetBundleDownloader) {
            auto& downloader = Owner().AddComponent<AssetBundleDownloader>();
            GetEngine().CreateNow(downloader);
            _assetBundleDownloader = &downloader;
        }
    }
    return *_assetBundleDownloader;
}

engine::SystemLanguage LocalizeResourceManager::SystemLanguage() const {
    if (auto* app = GetEngine().FindService<engine::Application>()) return app->Language();
    return engine::DetectSystemLanguage();
}

bool LocalizeResourceManager::IsDebugBuild() const {
    if (auto* app = GetEngine().FindService<engine::Application>()) return app->IsDebugBuild();
    return engine::ApplicationSettings::DebugBuildDefault();
}

// The result is the pack's file name in the streaming folder, its name in the store and the value
// recorded in the preferences, so the spellings must agree with the built packs. Both Chinese
// settings share one pack, and languages without a pack get the default.
std::string LocalizeResourceManager::GetAssetBundleNameByLanguage(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Arabic: return "arabic";
        case L::English: return "english";
        case L::German: return "german";
        case L::Indonesian: return "indonesian";
        case L::Japanese: return "japanese";
        case L::Korean: return "korean";
        case L::Portuguese: return "portuguese";
        case L::Spanish: return "spanish";
        case L::Chinese:
        case L::ChineseSimplified: return "chinese";
        default: return std::string(DEFAULT_LANGAUGE);
    }
}

// An empty result means that no name is recorded or that there is no preference store.
std::string LocalizeResourceManager::GetPrevBundleName() const {
    auto* store = GetEngine().FindService<engine::PreferenceStore>();
    return store != nullptr ? store->GetString(ASSET_BUNDLE_KEY, "") : std::string();
}

void LocalizeResourceManager::SaveBundleName(const std::string& name) {
    if (auto* store = GetEngine().FindService<engine::PreferenceStore>())
        store->SetString(ASSET_BUNDLE_KEY, name);
    else
        engine::LogWarning("LocalizeResourceManager: no preference store; the pack name is not recorded");
}

void LocalizeResourceManager::Install(std::shared_ptr<engine::AssetPack> pack) {
    _assetBundle = std::move(pack);
    // The cached textures belong to the previous pack; if they stayed, a picture name found in
    // both packs would keep giving the old picture.
    textures_.clear();
    // Localised rows of the sound table take their clips from the pack from now on.
    Sound::SetBundleClipProvider([](std::string_view name, Sound::ESoundType) -> Sound::AudioClip {
        // The provider holds no pointer to the manager but looks it up at each call, so a request
        // after the manager is gone gets no clip.
        if (!Exist()) return nullptr;
        return Instance().GetAudioClipByName(name);
    });
}

bool LocalizeResourceManager::GetStreamingAssetBundle(const std::string& name) {
    LogInfo("Load Assetbundle StreamingAssets");
    auto* app = GetEngine().FindService<engine::Application>();
    const std::filesystem::path folder = app != nullptr ? app->StreamingAssetsPath() : "data/streaming";
    auto pack = engine::AssetPack::Open(folder / name);
    // Nothing has been touched yet, so a failed open leaves the installed pack and the recorded
    // name as they were.
    if (pack == nullptr) return false;
    Install(std::move(pack));
    SaveBundleName(name);
    return true;
}

bool LocalizeResourceManager::LoadStreamingAssetDefault() { return GetStreamingAssetBundle(std::string(DEFAULT_LANGAUGE)); }

// Calls `onResult` with whether a pack was installed and an error object. Callers must go by the
// flag, since an error object is passed on success too.
void LocalizeResourceManager::LoadBundleProcess(ProgressCallback onProgress, ResultCallback onResult) {
    const engine::SystemLanguage language = SystemLanguage();
    const std::string name = GetAssetBundleNameByLanguage(language);
    const bool debug = IsDebugBuild();
    LogInfo("#: Device Language : <b>" + engine::LanguageName(language) + "</b> => Download Bundle : <b>" + name +
            "</b>");
    LogInfo(std::string("#: isDebugBuild : <b>") + (debug ? "True" : "False") + "</b>");

    if (debug) {
        // Debug builds read the device language's pack from the streaming folder, with no fallback.
        const bool loaded = GetStreamingAssetBundle(name);
        // Set even if the load failed, and compared with the pack name, so it must match the
        // spelling in GetAssetBundleNameByLanguage.
        isUseArabic = name == "arabic";
        if (onResult) onResult(loaded, std::make_shared<bundleRequestError>());
        return;
    }

    LogInfo("Load Assetbundle Android");
    const std::string prev = GetPrevBundleName();
    // With "german" recorded and a Spanish device, the German pack is removed before "spanish" is
    // fetched. The same language, or an old pack that is not on the device, goes straight to the
    // fetch.
    if (name != prev && BundleDownloader().IsDownloaded(prev)) {
        engine::Ref<LocalizeResourceManager> self = this;
        BundleDownloader().RemoveAssetBundle(prev, [self, name, onProgress, onResult](bool removed) {
            // The removal may finish after the manager is gone.
            if (!self) return;
            // The new name is recorded only if the old pack went away; the fetch goes ahead in
            // either case.
            if (removed) self->SaveBundleName(name);
            self->FetchFromStore(name, onProgress, onResult);
        });
        return;
    }
    FetchFromStore(name, std::move(onProgress), std::move(onResult));
}

void LocalizeResourceManager::FetchFromStore(const std::string& name, ProgressCallback onProgress,
                                             ResultCallback onResult) {
    engine::Ref<LocalizeResourceManager> self = this;
    BundleDownloader().LoadAssetBundle(
        name, std::move(onProgress),
        [self, name, onResult](std::shared_ptr<engine::AssetPack> pack, std::shared_ptr<bundleRequestError> error) {
            if (!self) return;
            bool installed = false;
            if (pack != nullptr) {
                self->Install(std::move(pack));
                self->isUseArabic = name == "arabic";
                installed = true;
            } else {
                // With no pack from the store, the default one from the streaming folder is tried.
                // If it opens, the result is a success although `error` still describes the failed
                // download.
                installed = self->GetStreamingAssetBundle(std::string(DEFAULT_LANGAUGE));
            }
            // Covers a null error and one without text, such as a load error with code None, so
            // that a failure has a message to show.
            if (!installed && (error == nullptr || error->GetErrorStringOrEmpty().empty()))
                error = std::make_shared<DefaultBundleError>();
            if (onResult) onResult(installed, std::move(error));
        });
}

// Reads the string table once. Without a pack it returns before setting `_init`, so a later call
// can still succeed; after the first real attempt further calls do nothing, even with another
// name.
void LocalizeResourceManager::LoadTextDataFromBundle(std::string_view stringDataName) {
    if (_init || _assetBundle == nullptr) return;
    _init = true;  // before reading, so a failed read is not retried
    const std::optional<std::string> text = _assetBundle->Text(stringDataName);
    if (!text) {
        engine::LogError("Can not found TextAsset : " + std::string(stringDataName));
        // An empty table makes later lookups give empty texts.
        _stringDataDict.emplace();
        return;
    }
    _stringDataDict.emplace();
    Text::XmlManager::ReadXmlToDicString(*text, *_stringDataDict);
}

}  // namespace Norvu::Module::Localize

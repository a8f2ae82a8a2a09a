#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/audio_clip.h"
#include "engine/assets/pack.h"
#include "engine/core/handle.h"
#include "engine/platform/system_language.h"
#include "engine/render/sprite.h"
#include "framework/core/singleton.h"
#include "framework/localize/asset_bundle_downloader.h"
#include "framework/localize/bundle_request_error.h"
#include "framework/text/default_text.h"

namespace engine {
class Texture;
}

namespace Norvu::Module::Localize {

/// The device-language pack and everything read from it: texts, pictures, clips, fonts. The
/// engine's Application gives the language, debug flag and streaming folder; its PreferenceStore
/// service the recorded pack name; its Resources the default texts.
class LocalizeResourceManager final : public Core::PersistentSingleton<LocalizeResourceManager> {
public:
    static constexpr std::string_view kObjectName = "LocalizeResourceManager";
    static constexpr std::string_view ASSET_BUNDLE_KEY = "asset_bundle_key";
    static constexpr std::string_view DEFAULT_LANGAUGE = "english";

    using ProgressCallback = std::function<void(float)>;
    using ResultCallback = std::function<void(bool success, std::shared_ptr<bundleRequestError> error)>;

    /// The loaded pack is the Arabic one: looked-up texts are shaped.
    bool isUseArabic = false;

    /// Picks, fetches and installs the device language's pack; `onResult` runs exactly once.
    /// A failure always carries an error whose text is not empty.
    void LoadBundleProcess(ProgressCallback onProgress, ResultCallback onResult);
    /// Once per run and only with a pack installed: reads that text asset as the string table.
    void LoadTextDataFromBundle(std::string_view stringDataName);
    /// The table's text ("" when missing or before the table), Arabic-shaped with the Arabic
    /// pack except for "maintenance", "yellow", "blue", "green"; backslash-n becomes a line break.
    std::string GetStringByKey(std::string_view key) const;
    /// The built-in default text for the device language (else English); "" when missing.
    std::string GetDefaultStringByKey(std::string_view key);

    /// A new sprite over the pack's picture (whole picture, centre pivot, 100 px a unit); none
    /// without the picture or a pack.
    std::optional<engine::Sprite> GetSpriteByName(std::string_view imgName);
    /// The pack's picture as a texture (one per name while the pack stays), or null.
    std::shared_ptr<engine::Texture> GetTextureByName(std::string_view imgName);
    std::optional<std::string> GetTextAssetByName(std::string_view fileName) const;
    std::shared_ptr<const engine::AudioClipData> GetAudioClipByName(std::string_view fileName) const;
    bool HasAssetBundle() const { return _assetBundle != nullptr; }
    const std::shared_ptr<engine::AssetPack>& AssetBundle() const { return _assetBundle; }
    /// Installs "english" from the streaming folder; true when it loaded.
    bool LoadStreamingAssetDefault();

    /// The pack name of a system language.
    static std::string GetAssetBundleNameByLanguage(engine::SystemLanguage language);
    /// The preference "asset_bundle_key"; "" when absent or without a store.
    std::string GetPrevBundleName() const;
    void SaveBundleName(const std::string& name);

    /// The device language needs the replacement fonts.
    bool GetTextFontChange() const;
    /// The replacement font name for a font of that name; none keeps the caller's font.
    std::optional<std::string> SetTextFont(std::string_view fontName) const;

    AssetBundleDownloader& BundleDownloader();

    /// The string table, or null before it was read.
    const std::map<std::string, std::string, std::less<>>* StringTable() const {
        return _stringDataDict ? &*_stringDataDict : nullptr;
    }

protected:
    void OnCreate() override;
    /// Gives the sound table its default clip lookup back.
    void OnDestroy() override;

private:
    engine::SystemLanguage SystemLanguage() const;
    bool IsDebugBuild() const;
    /// Loads <streaming>/<name> and records it; false when it did not load.
    bool GetStreamingAssetBundle(const std::string& name);
    void Install(std::shared_ptr<engine::AssetPack> pack);
    void FetchFromStore(const std::string& name, ProgressCallback onProgress, ResultCallback onResult);
    const Text::DefaultText* DefaultTexts();

    engine::Ref<AssetBundleDownloader> _assetBundleDownloader;
    std::shared_ptr<engine::AssetPack> _assetBundle;
    std::optional<std::map<std::string, std::string, std::less<>>> _stringDataDict;
    bool _init = false;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textures_;
    std::optional<Text::DefaultText> defaultText_;
    bool defaultTextRead_ = false;
};

/// Arabic shaping as the texts need it: diacritic marks dropped, Western digits kept, letters
/// joined and ordered for display.
std::string ShapeArabicText(std::string_view text);
/// Every backslash + n becomes a line break.
std::string ReplaceLineBreaks(std::string text);

}  // namespace Norvu::Module::Localize

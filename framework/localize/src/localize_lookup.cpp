/*
 * Answers lookups of texts, pictures, sounds and fonts for the current language. Most of them read
 * the installed pack or the string table loaded from it, and return an empty value when the pack
 * or the entry is absent. The default texts come from the engine's resources instead, so they work
 * before a pack is installed. Arabic text is shaped on the way out, after its line breaks are
 * made.
 */
#include <array>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/text/arabic.h"
#include "engine/text/utf8.h"
#include "framework/localize/localize_resource_manager.h"

namespace Norvu::Module::Localize {

namespace {

// Keys whose text is not shaped: the splash shapes "maintenance" itself after filling in the
// date, and the colour names are shown as they are.
constexpr std::array<std::string_view, 4> kUnshapedKeys = {"maintenance", "yellow", "blue", "green"};

// Combining marks only. The gaps between the ranges leave out U+06DD, U+06DE, U+06E5, U+06E6 and
// U+06E9, which Unicode does not class as combining marks.
bool IsArabicMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

}  // namespace

std::string ShapeArabicText(std::string_view text) {
    // Decoded first so that each mark is one element to erase; in UTF-8 it takes two bytes.
    std::u32string letters = engine::DecodeUtf8(text);
    std::erase_if(letters, IsArabicMark);
    return engine::EncodeUtf8(engine::ShapeArabic(std::u32string_view(letters)));
}

// Turns the two characters backslash and n into one line feed, so the four characters a,
// backslash, n, b become three. There is no escape for it: of two backslashes before an n, the
// first is kept and the second makes the break. A backslash at the very end is kept.
std::string ReplaceLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Line breaks are made before shaping: the shaper orders each line on its own, and a backslash-n
// still in the text would be moved to another place inside the reordered line.
std::string LocalizeResourceManager::GetStringByKey(std::string_view key) const {
    // The table is unset until LoadTextDataFromBundle has run; up to then every key gives an empty
    // text.
    if (!_stringDataDict) return "";
    auto it = _stringDataDict->find(key);
    if (it == _stringDataDict->end()) return "";
    std::string text = ReplaceLineBreaks(it->second);
    const bool exempt = std::find(kUnshapedKeys.begin(), kUnshapedKeys.end(), key) != kUnshapedKeys.end();
    // Depends on the flag set when a pack was loaded, not on the device language as in
    // GetDefaultStringByKey.
    if (isUseArabic && !exempt) text = ShapeArabicText(text);
    return text;
}

const Text::DefaultText* LocalizeResourceManager::DefaultTexts() {
    if (!defaultTextRead_) {
        // Set before reading, so missing resources or a missing text are not tried again and the
        // error is logged once.
        defaultTextRead_ = true;
        auto* resources = GetEngine().FindService<engine::Resources>();
        if (resources == nullptr) {
            engine::LogError("LocalizeResourceManager: no resources; the default texts are empty");
        } else if (auto text = resources->Text(Text::DefaultText::kResourceName)) {
            defaultText_ = Text::DefaultText::Parse(*text);
        }
    }
    return defaultText_ ? &*defaultText_ : nullptr;
}

std::string LocalizeResourceManager::GetDefaultStringByKey(std::string_view key) {
    const Text::DefaultText* texts = DefaultTexts();
    const engine::SystemLanguage language = SystemLanguage();
    const Text::LocalData* local = texts != nullptr ? texts->GetLocalData(language) : nullptr;
    if (local == nullptr) return "";
    for (const Text::StringData& entry : local->dataList) {
        // The first entry wins if a key occurs twice.
        if (entry.key != key) continue;
        std::string text = ReplaceLineBreaks(entry.value);
        // This table has its own exemption: only "terms" stays unshaped, and kUnshapedKeys is not
        // consulted.
        if (language == engine::SystemLanguage::Arabic && key != "terms") text = ShapeArabicText(text);
        return text;
    }
    return "";
}

std::shared_ptr<engine::Texture> LocalizeResourceManager::GetTextureByName(std::string_view imgName) {
    if (_assetBundle == nullptr) return nullptr;
    if (auto it = textures_.find(imgName); it != textures_.end()) return it->second;
    auto picture = _assetBundle->Picture(imgName);
    // A missing picture is not cached, so the pack is asked again at the next call.
    if (picture == nullptr) return nullptr;
    auto texture = engine::Texture::Create(*picture);
    // Kept under its name until Install clears the cache, so sprites made from the same picture
    // share one texture.
    textures_.emplace(std::string(imgName), texture);
    return texture;
}

std::optional<engine::Sprite> LocalizeResourceManager::GetSpriteByName(std::string_view imgName) {
    auto texture = GetTextureByName(imgName);
    if (texture == nullptr) return std::nullopt;
    return engine::Sprite::FromTexture(std::move(texture), 100.0f);
}

std::optional<std::string> LocalizeResourceManager::GetTextAssetByName(std::string_view fileName) const {
    if (_assetBundle == nullptr) return std::nullopt;
    return _assetBundle->Text(fileName);
}

std::shared_ptr<const engine::AudioClipData> LocalizeResourceManager::GetAudioClipByName(
    std::string_view fileName) const {
    if (_assetBundle == nullptr) return nullptr;
    return _assetBundle->Clip(fileName);
}

// Tells whether the device language needs the replacement font. English, Korean and languages not
// listed keep the font that the text already has.
bool LocalizeResourceManager::GetTextFontChange() const {
    using L = engine::SystemLanguage;
    switch (SystemLanguage()) {
        case L::Japanese:
        case L::Spanish:
        case L::Indonesian:
        case L::Chinese:
        case L::ChineseSimplified:
        case L::Arabic:
        case L::German:
        case L::Portuguese: return true;
        default: return false;
    }
}

// Only names the replacement and changes nothing itself. "lumekoBlack" gives "NotoSans-Bold" and
// other fonts give the regular cut; a NotoSans font gives no value, so applying the result twice
// is harmless.
std::optional<std::string> LocalizeResourceManager::SetTextFont(std::string_view fontName) const {
    if (fontName.find("NotoSans") != std::string_view::npos) return std::nullopt;
    if (fontName == "lumekoBold" || fontName == "lumekoBlack") return "NotoSans-Bold";
    return "NotoSans-Regular";
}

}  // namespace Norvu::Module::Localize

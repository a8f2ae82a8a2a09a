#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/text/font.h"

namespace engine {

class Engine;

/// Which face of the CJK collection draws ideographs: the four share code points but not shapes.
enum class CjkVariant { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

/// Fonts by name, opened lazily per (name, pixel size) and cached. Works headless: it needs
/// the font engine only, no window or video subsystem. Hung on the engine with SetService.
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "NotoSans-Regular";
    static constexpr int kMaxSizePx = 512;

    /// Debian's Noto folders.
    static std::vector<std::string> DefaultFontDirs();

    /// Registers the Noto fonts found in `fontDirs` (NotoSans-Regular, NotoSans-Bold and the CJK
    /// and Arabic faces used as fallbacks); other file names there are found on first request.
    explicit FontLibrary(std::vector<std::string> fontDirs = DefaultFontDirs());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The library hung on `engine`, created there on first use.
    static FontLibrary& Of(Engine& engine);

    /// Adds or replaces a name; bold runs use `boldName` (empty: the face emboldened).
    /// Clears cached fonts of that name.
    void Register(std::string name, FontSource source, std::string boldName = {});
    /// Registered, or a file of that name (.ttf, .otf, .ttc) exists in the font folders.
    bool Has(std::string_view name);

    /// The cached font of that name and size (clamped to [1, kMaxSizePx]); bold: its bold face.
    /// An unknown name logs once and gives NotoSans-Regular. Never null.
    std::shared_ptr<Font> Get(std::string_view name, int sizePx, bool bold = false);

    /// Face of the CJK collection used as fallback; fonts opened afterwards use it.
    void SetCjkVariant(CjkVariant variant);
    CjkVariant GetCjkVariant() const { return cjkVariant_; }

private:
    struct Entry {
        FontSource source;
        std::string boldName;
        bool boldFace = false;  // the file is itself a bold face: fallbacks use bold faces too
    };
    using Key = std::tuple<std::string, int, bool>;

    const Entry* Resolve(std::string_view name);
    std::vector<FontSource> Fallbacks(bool bold) const;
    std::string FindFile(std::string_view stem) const;

    std::vector<std::string> fontDirs_;
    std::shared_ptr<text_detail::FontRuntime> runtime_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<Key, std::shared_ptr<Font>> cache_;
    std::set<std::string, std::less<>> reportedUnknown_;
    CjkVariant cjkVariant_ = CjkVariant::Japanese;
};

}  // namespace engine

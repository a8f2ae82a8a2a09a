/*
 * Finds font files by stem in a list of folders, keeps a registry of names, and hands out shared
 * Font objects cached by resolved name, size and synthetic bold. Get resolves the name, or the
 * default font in its place, moves to the bold companion if there is one, asks for emboldening if
 * not, and adds CJK and Arabic fallbacks. Each font also holds the runtime, so it may outlive the
 * library.
 */
#include "engine/text/font_library.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/text/src/font_runtime.h"

namespace engine {

namespace {

constexpr std::string_view kCjkRegular = "NotoSansCJK-Regular";
constexpr std::string_view kCjkBold = "NotoSansCJK-Bold";
constexpr std::string_view kArabicRegular = "NotoSansArabic-Regular";
constexpr std::string_view kArabicBold = "NotoSansArabic-Bold";

// Face order inside Debian's NotoSansCJK collections.
long CjkFaceIndex(CjkVariant variant) {
    switch (variant) {
        case CjkVariant::Japanese: return 0;
        case CjkVariant::Korean: return 1;
        case CjkVariant::SimplifiedChinese: return 2;
        case CjkVariant::TraditionalChinese: return 3;
    }
    // Only a value outside the four cases gets here.
    return 0;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::vector<std::string> FontLibrary::DefaultFontDirs() {
    return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
}

FontLibrary::FontLibrary(std::vector<std::string> fontDirs)
    : fontDirs_(std::move(fontDirs)), runtime_(std::make_shared<text_detail::FontRuntime>()) {
    // The default font is registered even when its file is missing, so a broken install logs
    // one open failure and lays text out empty instead of searching again on every request.
    std::string regular = FindFile(kDefaultFont);
    std::string bold = FindFile("NotoSans-Bold");
    // With no file, the stem itself is stored as the path and the failure appears when Font opens
    // it. An empty bold name makes Get use synthetic bold.
    entries_[std::string(kDefaultFont)] = {{regular.empty() ? std::string(kDefaultFont) : regular},
                                           bold.empty() ? std::string() : "NotoSans-Bold"};
    if (!bold.empty()) entries_["NotoSans-Bold"] = {{bold}, {}, true};
}

FontLibrary::~FontLibrary() = default;

// The first call creates the library as an engine service; later calls find that same one.
FontLibrary& FontLibrary::Of(Engine& engine) {
    if (auto* library = engine.FindService<FontLibrary>()) return *library;
    return engine.SetService(std::make_unique<FontLibrary>());
}

void FontLibrary::Register(std::string name, FontSource source, std::string boldName) {
    // Drops the cached fonts built from the previous source. Fonts already handed out live on
    // through their shared pointers and keep the old file.
    std::erase_if(cache_, [&](const auto& item) { return std::get<0>(item.first) == name; });
    reportedUnknown_.erase(name);
    // A name containing "Bold", in that exact case, counts as bold already, so Get does not
    // embolden it. This must be read before the name is moved below.
    const bool boldFace = name.find("Bold") != std::string::npos;
    entries_[std::move(name)] = {std::move(source), std::move(boldName), boldFace};
}

std::string FontLibrary::FindFile(std::string_view stem) const {
    // A name is a file stem: no folders, nothing that climbs out of the font folders.
    if (stem.empty() || stem.find('/') != std::string_view::npos || stem.find("..") != std::string_view::npos)
        return {};
    // Folder order wins over extension order. The error_code overload makes a folder that cannot
    // be read count as a miss instead of throwing.
    for (const std::string& dir : fontDirs_)
        for (std::string_view ext : {".ttf", ".otf", ".ttc"}) {
            std::filesystem::path path = std::filesystem::path(dir) / (std::string(stem) + std::string(ext));
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) return path.string();
        }
    return {};
}

// A file found on disk is added to the registry, so the next lookup skips the folders. A miss is
// not stored, and the same name is searched for again next time.
const FontLibrary::Entry* FontLibrary::Resolve(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) return &it->second;
    std::string path = FindFile(name);
    if (path.empty()) return nullptr;
    std::string boldName;
    if (EndsWith(name, "-Regular")) {
        // The 8 is the length of "-Regular": "Foo-Regular" keeps its first 3 characters and gives
        // "Foo-Bold".
        std::string candidate = std::string(name.substr(0, name.size() - 8)) + "-Bold";
        if (!FindFile(candidate).empty()) boldName = candidate;
    }
    const bool boldFace = name.find("Bold") != std::string_view::npos;
    return &(entries_[std::string(name)] = {{path}, boldName, boldFace});
}

bool FontLibrary::Has(std::string_view name) { return Resolve(name) != nullptr; }

// Order matters, because Font asks its faces in turn: CJK comes before Arabic. A missing bold file
// gives way to the regular one, and a script with neither is left out.
std::vector<FontSource> FontLibrary::Fallbacks(bool bold) const {
    std::vector<FontSource> out;
    std::string cjk = FindFile(bold ? kCjkBold : kCjkRegular);
    if (cjk.empty() && bold) cjk = FindFile(kCjkRegular);
    if (!cjk.empty()) out.push_back({cjk, CjkFaceIndex(cjkVariant_)});
    std::string arabic = FindFile(bold ? kArabicBold : kArabicRegular);
    if (arabic.empty() && bold) arabic = FindFile(kArabicRegular);
    if (!arabic.empty()) out.push_back({arabic, 0});
    return out;
}

std::shared_ptr<Font> FontLibrary::Get(std::string_view name, int sizePx, bool bold) {
    sizePx = std::clamp(sizePx, 1, kMaxSizePx);
    const Entry* entry = Resolve(name);
    std::string resolvedName(name);
    if (entry == nullptr) {
        // insert reports true only for a new name, so each unknown name is logged once.
        if (reportedUnknown_.insert(std::string(name)).second)
            LogError("text: unknown font '" + std::string(name) + "', using " + std::string(kDefaultFont));
        // The cache key must use the name really loaded, so unknown names share the default font's
        // objects.
        resolvedName = kDefaultFont;
        entry = Resolve(kDefaultFont);
    }
    if (bold && !entry->boldName.empty()) {
        if (const Entry* boldEntry = Resolve(entry->boldName)) {
            resolvedName = entry->boldName;
            entry = boldEntry;
        }
    }
    // Tested after the switch to the companion. With both files present, "Foo-Regular" in bold and
    // plain "Foo-Bold" at size 20 share the key ("Foo-Bold", 20, false).
    const bool synthetic = bold && !entry->boldFace;
    Key key{resolvedName, sizePx, synthetic};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto font = std::make_shared<Font>(entry->source, Fallbacks(entry->boldFace || synthetic), sizePx,
                                       synthetic, runtime_);
    cache_.emplace(std::move(key), font);
    return font;
}

void FontLibrary::SetCjkVariant(CjkVariant variant) {
    if (variant == cjkVariant_) return;
    cjkVariant_ = variant;
    // Cached fonts carry the old variant's fallback face, so they must be built anew; fonts
    // already handed out do not change.
    cache_.clear();
}

}  // namespace engine

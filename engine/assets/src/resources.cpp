/*
 * Turns resource paths into pictures, clips and texts read from below one data root, and remembers
 * the results. A request checks its cache, lets Find turn the path into a file, then reads and
 * decodes it. Picture and Clip fall back to generated content and so always return something,
 * while Text can come back empty. One mutex covers the caches and the set of logged lines; the
 * const queries go to the file system without it. After a scene load, Install has pictures dropped
 * that nobody else holds.
 */
#include "engine/assets/resources.h"

#include <array>
#include <fstream>
#include <iterator>

#include "engine/assets/audio_codec.h"
#include "engine/assets/dirt.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/src/svg.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order is the priority: with both a .png and an .svg of the same name, the .png wins. Entries
// must be lower case, as EndsWith lowers only the path.
constexpr std::array<std::string_view, 4> kPictureExtensions = {".png", ".jpg", ".jpeg", ".svg"};
constexpr std::array<std::string_view, 2> kClipExtensions = {".wav", ".ogg"};
constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".json", ".xml", ".csv", ".bytes"};

// A resource path stays inside the data root: no absolute paths, no "..", no empty segments.
bool SafePath(std::string_view path) {
    // A backslash is a separator on some platforms, and a zero byte would end the name early once
    // it reaches the system as a C string.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty segment and refuses the path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// Ignores case for ASCII letters in the path only, so "Photo.PNG" ends with ".png".
bool EndsWith(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    std::string_view tail = path.substr(path.size() - extension.size());
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

// The error code overload makes an unreadable or missing path a plain false instead of an
// exception.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// For "ui/button" the candidates are ui/button.png, ui/button.jpg and so on. A path that names a
// listed extension gets no second try with another one.
template <size_t N>
std::optional<fs::path> Find(const fs::path& root, std::string_view path,
                             const std::array<std::string_view, N>& extensions) {
    if (!SafePath(path)) return std::nullopt;
    fs::path base = root / fs::path(std::string(path));
    // A path that already names its extension is taken as it is.
    for (std::string_view ext : extensions)
        if (EndsWith(path, ext)) return IsFile(base) ? std::optional(base) : std::nullopt;
    for (std::string_view ext : extensions) {
        fs::path candidate = base;
        // Appending keeps dots that belong to the name: "icon.v2" becomes "icon.v2.png", where
        // replace_extension would lose the ".v2".
        candidate += std::string(ext);
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// An empty file gives an empty vector; nullopt is kept for a file that cannot be opened or fails
// while being read.
std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

Resources::Resources(fs::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

// Takes no lock itself, because its callers already hold mutex_. The text and the path together
// form the key, so one path can still log two different problems.
void Resources::LogOnce(std::string_view what, std::string_view path, LogLevel level) {
    std::string line = std::string(what) + ": " + std::string(path);
    if (logged_.insert(line).second) Log(level, line);
}

std::shared_ptr<const Image> Resources::Picture(std::string_view path, PictureSize size) {
    std::lock_guard lock(mutex_);
    PictureKey key{std::string(path), size};
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;

    std::shared_ptr<const Image> result;
    std::optional<fs::path> file = Find(dataRoot_, path, kPictureExtensions);
    if (file && !EndsWith(file->native(), ".svg")) {
        // A bitmap has one size whatever was asked, so every request shares one decode.
        PictureKey natural{key.path, {}};
        // A second size of a bitmap that is already decoded ends here and shares the same pixels.
        // The caller must therefore expect an image whose size differs from the one asked for.
        if (auto it = pictures_.find(natural); it != pictures_.end()) {
            result = it->second;
        } else if (auto bytes = ReadBytes(*file); bytes) {
            if (auto image = DecodeImage(*bytes)) {
                result = std::make_shared<const Image>(std::move(*image));
                pictures_[natural] = result;
            }
        }
    } else if (file) {
        // A vector drawing is rasterised anew for each size and is stored under that size alone.
        if (auto bytes = ReadBytes(*file))
            if (auto image = assets_detail::RasteriseSvg(*bytes, size))
                result = std::make_shared<const Image>(std::move(*image));
    }

    if (!result) {
        PictureSize s = PlaceholderSize(size);
        // A file that exists but cannot be decoded gets the placeholder even if its name would
        // match a dirt recipe, so broken data is not hidden behind generated dirt.
        if (file) {
            LogOnce("picture could not be read, using a placeholder", path);
            result = std::make_shared<const Image>(PlaceholderPicture(path, size));
        } else if (auto recipe = dirt::RecipeForName(path, s.width, s.height)) {
            LogOnce("picture not found, generating dirt", path, LogLevel::Info);  // expected: dirt is drawn by code
            result = std::make_shared<const Image>(dirt::Generate(*recipe));
        } else {
            LogOnce("picture not found, using a placeholder", path);
            result = std::make_shared<const Image>(PlaceholderPicture(path, size));
        }
    }
    // Generated pictures are cached like real ones, so a file added later is not picked up while
    // the entry stands.
    pictures_[key] = result;
    return result;
}

// Answers from the name and the file's presence without decoding, so a damaged .png still counts
// as Bitmap although Picture would draw a placeholder for it.
PictureOrigin Resources::PictureOriginOf(std::string_view path) const {
    if (auto file = Find(dataRoot_, path, kPictureExtensions))
        return EndsWith(file->native(), ".svg") ? PictureOrigin::Vector : PictureOrigin::Bitmap;
    PictureSize s = PlaceholderSize({});
    return dirt::RecipeForName(path, s.width, s.height) ? PictureOrigin::Dirt : PictureOrigin::Placeholder;
}

std::shared_ptr<const AudioClipData> Resources::Clip(std::string_view path, ClipKind hint) {
    std::lock_guard lock(mutex_);
    // The hint belongs to the key because it shapes the generated sound: one missing path can be a
    // chime for one caller and music for another.
    auto key = std::pair{std::string(path), hint};
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;

    std::optional<AudioClipData> clip;
    std::optional<fs::path> file = Find(dataRoot_, path, kClipExtensions);
    if (file) {
        if (auto bytes = ReadBytes(*file))
            clip = EndsWith(file->native(), ".ogg") ? DecodeOgg(*bytes) : DecodeWav(*bytes);
        if (!clip) LogOnce("clip could not be read, using a placeholder", path);
    } else {
        LogOnce("clip not found, using a placeholder", path);
    }
    if (!clip) clip = PlaceholderClip(path, hint);
    // Set after both branches, so a decoded clip carries the requested path as its name just as a
    // generated one does.
    clip->name = std::string(path);
    auto result = std::make_shared<const AudioClipData>(std::move(*clip));
    clips_[key] = result;
    return result;
}

std::optional<std::string> Resources::Text(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;

    // Stays empty on failure and is cached that way, so a missing text costs one search of the
    // disk. An empty file is a success and gives an empty string. The bytes are passed on without
    // any conversion.
    std::optional<std::string> text;
    if (auto file = Find(dataRoot_, path, kTextExtensions)) {
        if (auto bytes = ReadBytes(*file)) text = std::string(bytes->begin(), bytes->end());
        if (!text) LogOnce("text could not be read", path);
    } else {
        LogOnce("text not found", path);
    }
    texts_.emplace(std::string(path), text);
    return text;
}

// True if a picture, clip or text file matches. False does not mean that Picture or Clip would
// return nothing, since both generate a substitute.
bool Resources::Exists(std::string_view path) const {
    return Find(dataRoot_, path, kPictureExtensions) || Find(dataRoot_, path, kClipExtensions) ||
           Find(dataRoot_, path, kTextExtensions);
}

// Unlike Find, this appends an extension even if the path already ends with it: "a.png" with
// ".png" looks for "a.png.png". The caller's order decides which file wins.
std::optional<fs::path> Resources::Locate(std::string_view path,
                                          std::initializer_list<std::string_view> extensions) const {
    if (!SafePath(path)) return std::nullopt;
    fs::path base = dataRoot_ / fs::path(std::string(path));
    for (std::string_view ext : extensions) {
        fs::path candidate = base;
        candidate += std::string(ext);
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// Images and clips still held by callers stay valid, as the caches only give up their share. The
// logged lines are kept, so known problems are not reported again.
void Resources::ClearCache() {
    std::lock_guard lock(mutex_);
    pictures_.clear();
    clips_.clear();
    texts_.clear();
}

void Resources::DropUnusedPictures() {
    std::lock_guard lock(mutex_);
    // A count of 1 means this entry is the sole owner. Holding the lock keeps Picture from handing
    // out a new copy between the test and the erase.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

Resources& Resources::Install(Engine& engine, std::filesystem::path dataRoot) {
    Resources& resources = engine.SetService(std::make_unique<Resources>(std::move(dataRoot)));
    // Otherwise every picture of every scene visited stays decoded until the app quits. Clips
    // stay: every scene asks for its sounds again, and decoding them anew made each load about
    // a third of a second slower.
    engine.SceneLoaded().AddPersistentListener([&engine](const std::string&) {
        // Looked up at each event instead of capturing the reference above, which would dangle if
        // the service were replaced.
        if (auto* current = engine.FindService<Resources>())
            current->DropUnusedPictures();
    });
    return resources;
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/audio_clip.h"
#include "engine/core/image.h"
#include "engine/core/log.h"

namespace engine {

class Engine;

/// Requested pixel size of a picture. 0 in both: the picture's own size (256x256 for a
/// placeholder); 0 in one: that side follows the aspect ratio (square for a placeholder).
struct PictureSize {
    int width = 0;
    int height = 0;
    auto operator<=>(const PictureSize&) const = default;
};

/// Where a picture came from.
enum class PictureOrigin { Bitmap, Vector, Dirt, Placeholder };

/// Resources by the game's own path (no extension, '/' separated, relative to the data root).
/// Everything it returns is immutable and shared through its cache; nothing returns null and
/// nothing throws: a missing or unreadable file logs once and degrades to a generated stand-in.
/// Main thread, although the cache is guarded so a loader thread may share it.
class Resources {
public:
    /// `dataRoot` is normally <repo>/data.
    explicit Resources(std::filesystem::path dataRoot);
    /// The engine's Resources service over `dataRoot`; after every scene load (once the new
    /// scene is built) it drops the pictures nothing holds any more (DropUnusedPictures).
    static Resources& Install(Engine& engine, std::filesystem::path dataRoot);

    const std::filesystem::path& DataRoot() const { return dataRoot_; }

    /// <path>.png, .jpg, .svg (rasterised at `size`), else a dirt picture when the file name
    /// names dirt (dust, dirt, stain, foam, mud, spot), else a labelled placeholder. Bitmaps keep
    /// their own pixel size; `size` shapes vector and generated pictures. Never null.
    std::shared_ptr<const Image> Picture(std::string_view path, PictureSize size = {});
    /// Where Picture(path) gets its pixels from, without decoding anything.
    PictureOrigin PictureOriginOf(std::string_view path) const;

    /// <path>.wav (PCM 8/16/24/32-bit or float) or .ogg, else a placeholder of the `hint` kind.
    /// Never null.
    std::shared_ptr<const AudioClipData> Clip(std::string_view path, ClipKind hint = ClipKind::Effect);

    /// A text or data file: the path as given when it carries an extension, else .txt, .json,
    /// .xml, .csv, .bytes in that order. Missing: nullopt, logged once.
    std::optional<std::string> Text(std::string_view path);

    /// True when any picture, clip or text file exists for the path (generated stand-ins do not count).
    bool Exists(std::string_view path) const;
    /// The file the path resolves to among `extensions` (each with its dot), if any.
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;

    /// Drops every cached picture, clip and text; later calls read the disk again.
    void ClearCache();
    /// Drops the cached pictures nothing outside the cache holds (a texture keeps its own copy
    /// of the pixels); clips and texts stay.
    void DropUnusedPictures();

private:
    struct PictureKey {
        std::string path;
        PictureSize size;
        auto operator<=>(const PictureKey&) const = default;
    };

    void LogOnce(std::string_view what, std::string_view path, LogLevel level = LogLevel::Warning);

    std::filesystem::path dataRoot_;
    mutable std::mutex mutex_;
    std::map<PictureKey, std::shared_ptr<const Image>> pictures_;
    std::map<std::pair<std::string, ClipKind>, std::shared_ptr<const AudioClipData>> clips_;
    std::map<std::string, std::optional<std::string>, std::less<>> texts_;
    std::set<std::string, std::less<>> logged_;  // "<what>: <path>" lines already written
};

}  // namespace engine

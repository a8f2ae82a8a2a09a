#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/core/image.h"

struct zip;

namespace engine {

/// A language pack: a zip file whose entries are addressed by bare asset name (the entry's file
/// name without folders and extension), e.g. "lumeko_text" for "lumeko_text.xml". Reads are
/// guarded, so any thread may use it; decoded pictures and clips are cached and shared.
/// A missing asset or an unreadable entry answers none and is logged once.
class AssetPack {
public:
    /// An entry that declares more bytes than this is refused unread (logged as damaged): a
    /// broken or hostile directory must not make a read allocate gigabytes.
    static constexpr uint64_t kMaxEntryBytes = uint64_t{64} << 20;

    /// Opens the zip at `file`; null (logged) when it is missing or not a zip.
    static std::shared_ptr<AssetPack> Open(const std::filesystem::path& file);
    ~AssetPack();
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;

    /// The pack's file name, e.g. "english".
    const std::string& Name() const { return name_; }
    /// Every bare asset name, sorted, each once.
    std::vector<std::string> AssetNames() const;
    bool Has(std::string_view name) const;

    /// The raw bytes of the first entry of that name (any extension).
    std::optional<std::vector<uint8_t>> Bytes(std::string_view name) const;
    /// A text entry (.xml, .txt, .json, .csv, .bytes) of that name.
    std::optional<std::string> Text(std::string_view name) const;
    /// A picture entry (.png, .jpg, .jpeg, or .svg at its own size) as RGBA8; null when there is none.
    std::shared_ptr<const Image> Picture(std::string_view name) const;
    /// A clip entry (.wav, .ogg) decoded; its name is the asset name; null when there is none.
    std::shared_ptr<const AudioClipData> Clip(std::string_view name) const;

private:
    struct Entry {
        int64_t index;
        std::string extension;  // lower case, with the dot
    };

    AssetPack() = default;
    std::optional<Entry> Find(std::string_view name, const std::vector<std::string_view>& extensions) const;
    std::optional<std::vector<uint8_t>> Read(const Entry& entry, std::string_view name) const;
    void LogOnce(const std::string& line) const;

    std::string name_;
    zip* archive_ = nullptr;
    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::shared_ptr<const Image>, std::less<>> pictures_;
    mutable std::map<std::string, std::shared_ptr<const AudioClipData>, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> logged_;
};

/// Writes a zip pack with one entry per (entry path, bytes), through a temporary file and a
/// rename. For tests and tools; false (logged) on failure.
bool WritePack(const std::filesystem::path& file, const std::map<std::string, std::vector<uint8_t>>& entries);

}  // namespace engine

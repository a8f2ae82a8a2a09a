/*
 * Serves assets by bare name from a zip archive and writes such archives. Open only indexes the
 * entries; contents are read when Bytes, Text, Picture or Clip asks for them. These four hold the
 * mutex throughout, because they share the archive handle, the caches and the set of logged lines.
 * Decoded pictures and clips are kept for the life of the pack, and failures are remembered too.
 */
#include "engine/assets/pack.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/audio_codec.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/src/svg.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order in these lists is the order of preference in Find: a .png is chosen before an .svg of
// the same name. Entries must be in lower case, as Open lowers the extensions it stores.
const std::vector<std::string_view> kTextExtensions = {".xml", ".txt", ".json", ".csv", ".bytes"};
const std::vector<std::string_view> kPictureExtensions = {".png", ".jpg", ".jpeg", ".svg"};
const std::vector<std::string_view> kClipExtensions = {".wav", ".ogg"};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Returns null after logging when the archive cannot be opened.
std::shared_ptr<AssetPack> AssetPack::Open(const fs::path& file) {
    int error = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_error_t detail;
        zip_error_init_with_code(&detail, error);
        LogError("pack: cannot open " + file.string() + ": " + zip_error_strerror(&detail));
        zip_error_fini(&detail);
        return nullptr;
    }
    std::shared_ptr<AssetPack> pack(new AssetPack());
    pack->name_ = file.filename().string();
    // From here the pack owns the handle and its destructor releases it.
    pack->archive_ = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (entryName == nullptr) continue;
        std::string path = entryName;
        if (path.empty() || path.back() == '/') continue;  // a folder
        fs::path p(path);
        std::string stem = p.stem().string();
        if (stem.empty()) continue;
        // Folder and extension are dropped from the key, so "ui/sofa.png" and "sfx/sofa.wav" both
        // land under "sofa", in archive order. The index i is what Read later uses to reach the
        // entry.
        pack->entries_[stem].push_back({i, Lower(p.extension().string())});
    }
    return pack;
}

AssetPack::~AssetPack() {
    // Discard closes without writing anything back, which suits an archive opened read-only.
    if (archive_ != nullptr) zip_discard(archive_);
}

// Takes no lock, like Has: entries_ is filled in Open and only read afterwards. Changing it later
// would need the mutex here as well.
std::vector<std::string> AssetPack::AssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, list] : entries_) names.push_back(name);
    return names;
}

bool AssetPack::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

// The insert reports whether the line is new, so a broken asset requested every frame warns once.
// Callers hold the mutex, which guards logged_.
void AssetPack::LogOnce(const std::string& line) const {
    if (logged_.insert(line).second) LogWarning(line);
}

std::optional<AssetPack::Entry> AssetPack::Find(std::string_view name,
                                                const std::vector<std::string_view>& extensions) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    // Extensions form the outer loop, so preference beats archive order; among entries with the
    // same extension the first in the archive wins.
    for (std::string_view ext : extensions)
        for (const Entry& e : it->second)
            if (e.extension == ext) return e;
    return std::nullopt;
}

// Expects the mutex to be held by the caller. Returns nullopt and logs once on any failure; an
// empty entry is valid and gives an empty vector.
std::optional<std::vector<uint8_t>> AssetPack::Read(const Entry& entry, std::string_view name) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(entry.index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        LogOnce("pack " + name_ + ": cannot read " + std::string(name));
        return std::nullopt;
    }
    // The declared size is checked before the allocation below, so a damaged header cannot request
    // a huge buffer.
    if (st.size > kMaxEntryBytes) {
        LogOnce("pack " + name_ + ": " + std::string(name) + " is damaged (declares " + std::to_string(st.size) +
                " bytes)");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(entry.index), 0);
    if (file == nullptr) {
        LogOnce("pack " + name_ + ": cannot read " + std::string(name));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.size));
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    // Covers both a short read and the -1 that zip_fread returns on error.
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        LogOnce("pack " + name_ + ": " + std::string(name) + " is damaged");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> AssetPack::Bytes(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    // Takes the first entry in archive order whatever its extension, unlike the typed getters.
    return Read(it->second.front(), name);
}

std::optional<std::string> AssetPack::Text(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto entry = Find(name, kTextExtensions);
    if (!entry) return std::nullopt;
    auto bytes = Read(*entry, name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<const Image> AssetPack::Picture(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // A cached null is returned as well, so a picture that is absent or failed is not tried again.
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    std::shared_ptr<const Image> picture;
    if (auto entry = Find(name, kPictureExtensions)) {
        if (auto bytes = Read(*entry, name)) {
            auto image = entry->extension == ".svg" ? assets_detail::RasteriseSvg(*bytes, {}) : DecodeImage(*bytes);
            if (image)
                picture = std::make_shared<const Image>(std::move(*image));
            else
                LogOnce("pack " + name_ + ": picture " + std::string(name) + " does not decode");
        }
    }
    // Stored even when null. The emplace runs under the same lock as the lookup above, so no other
    // thread can have added the name in between.
    pictures_.emplace(std::string(name), picture);
    return picture;
}

std::shared_ptr<const AudioClipData> AssetPack::Clip(std::string_view name) const {
    std::lock_guard lock(mutex_);
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClipData> clip;
    if (auto entry = Find(name, kClipExtensions)) {
        if (auto bytes = Read(*entry, name)) {
            auto decoded = entry->extension == ".wav" ? DecodeWav(*bytes) : DecodeOgg(*bytes);
            if (decoded) {
                // The name must be set before the clip is moved into its const shared form.
                decoded->name = std::string(name);
                clip = std::make_shared<const AudioClipData>(std::move(*decoded));
            } else {
                LogOnce("pack " + name_ + ": clip " + std::string(name) + " does not decode");
            }
        }
    }
    clips_.emplace(std::string(name), clip);
    return clip;
}

// Writes each map entry under its key as the path in the archive, building the file beside the
// target and renaming it at the end. A failure while building leaves an existing pack as it was.
bool WritePack(const fs::path& file, const std::map<std::string, std::vector<uint8_t>>& entries) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".part";
    int error = 0;
    zip* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        LogError("pack: cannot create " + temp.string());
        return false;
    }
    for (const auto& [path, bytes] : entries) {
        // The last argument 0 leaves the buffer owned by the caller. libzip reads it only in
        // zip_close, so entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, path.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only on success; after a failure it must be freed
            // here.
            if (source != nullptr) zip_source_free(source);
            LogError("pack: cannot add " + path + " to " + file.string());
            zip_discard(archive);
            fs::remove(temp, ec);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        LogError("pack: cannot write " + file.string() + ": " + zip_strerror(archive));
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        fs::remove(temp, ec);
        return false;
    }
    // The temporary is in the same folder, so the rename stays on one file system and replaces an
    // old pack in one step.
    fs::rename(temp, file, ec);
    if (ec) {
        LogError("pack: cannot rename into " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/http.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"

namespace Norvu::Module {

/// The promotion pictures of the service's records, kept as files in the app's persistent folder
/// (later launches need no download) and as textures in memory for the run. Downloads go through
/// the engine's HttpClient service; the folder is the Application service's persistent one.
class WebTextureCache final : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "WebTextureCache";
    /// Bound of one download, in seconds.
    static inline double DOWNLOAD_TIMEOUT_SECONDS = 15;
    /// Bound of one picture's bytes (a 1200 x 300 banner is well under 1 MiB); past it the
    /// download fails with a logged error.
    static inline size_t DOWNLOAD_MAX_BYTES = size_t{4} << 20;

    /// (usedCache: the result was not downloaded by this call, texture or null)
    using TextureCallback = std::function<void(bool usedCache, std::shared_ptr<engine::Texture> texture)>;
    using SpriteCallback = std::function<void(std::optional<engine::Sprite> sprite)>;

    /// The cache: the registered one, else the first found among the loaded objects, else a new
    /// object "WebTextureCache" (kept across scene loads).
    static WebTextureCache& Instance();

    /// Runs CGetTexture on this cache; a file or memory hit calls back before this returns.
    void GetTexture(const std::string& url, TextureCallback callback);
    /// The routine itself; it may run on another component (the service client runs it on
    /// itself). A callback left empty is skipped. A download is bounded by `timeoutSeconds`
    /// (0: DOWNLOAD_TIMEOUT_SECONDS).
    engine::Routine CGetTexture(std::string url, TextureCallback callback, double timeoutSeconds = 0);
    /// A new sprite over the whole texture (centre pivot, 100 pixels a unit), or none.
    void GetSprite(const std::string& url, SpriteCallback callback);
    /// The sprite GetSprite makes of a texture; none for a null texture.
    static std::optional<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture> texture);

    /// The name after the last "/" before the first ".png", to the end of the url (a query stays);
    /// "" without ".png" or without a "/" before it.
    static std::string GetImageName(std::string_view url);
    /// The cache file name: GetImageName with only [A-Za-z0-9._-] kept; "" (no file) when the
    /// name is empty, holds a path separator or is made of dots only.
    static std::string GetCacheFileName(std::string_view url);
    /// Decodes a PNG or JPEG file into a new texture; null (logged) when unreadable or undecodable.
    static std::shared_ptr<engine::Texture> GetLoadTexture(const std::filesystem::path& path);

    /// Memory cache, url -> downloaded texture; filled by downloads only, never emptied.
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textureCacheDict;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The cache file of `url`, or none (no name or no persistent folder).
    static std::optional<std::filesystem::path> CachePath(std::string_view url);
    /// A decodable cache file calls back (true, texture); an undecodable one is deleted.
    static bool LoadCacheFile(const std::filesystem::path& path, const TextureCallback& callback);
    void StoreDownload(const std::string& url, const std::optional<std::filesystem::path>& path,
                       const engine::HttpResponse& response);
};

}  // namespace Norvu::Module

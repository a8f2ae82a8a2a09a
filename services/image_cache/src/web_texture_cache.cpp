/*
 * Fetches pictures by url, looking first at a file in the persistent folder, then at the textures
 * in memory, and last over HTTP. CGetTexture drives the path: CachePath names the file,
 * LoadCacheFile tries it, StartDownload sends the request and StoreDownload fills both caches.
 * GetTexture runs that routine on this component, and GetSprite wraps the result in a sprite. A
 * guard object ties each running transfer to the life of its routine, and a file-level reference
 * holds the single cache object.
 */
#include "services/image_cache/web_texture_cache.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/assets/image_codec.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"

namespace Norvu::Module {
namespace {

// Filled on the first Instance() call and cleared by OnDestroy, so the next call after that
// searches or creates again.
engine::Ref<WebTextureCache> instance;

// The meeting point of the HTTP callback and the waiting routine. Both hold it through a shared
// pointer, so an answer that arrives after the routine has ended still has somewhere to go.
struct Download {
    bool done = false;
    engine::HttpResponse response;
};

// Ends the transfer when the routine is stopped before the answer came (its host died).
struct DownloadGuard {
    DownloadGuard() = default;
    // The source loses its client pointer, which makes its destructor do nothing; only one guard
    // can cancel a given transfer.
    DownloadGuard(DownloadGuard&& o) noexcept : client(o.client), id(o.id), state(std::move(o.state)) {
        o.client = nullptr;
    }
    // Replaces the held transfer without cancelling it, so the target should be empty, as it is in
    // CGetTexture.
    DownloadGuard& operator=(DownloadGuard&& o) noexcept {
        client = std::exchange(o.client, nullptr);
        id = o.id;
        state = std::move(o.state);
        return *this;
    }
    engine::HttpClient* client = nullptr;
    engine::HttpRequestId id = 0;
    std::shared_ptr<Download> state;
    ~DownloadGuard() {
        // The stored client pointer may have outlived its service. It is only compared with the
        // current engine's client, and used once the two match and the answer is still
        // outstanding.
        if (client != nullptr && state && !state->done && engine::Engine::HasCurrent() &&
            engine::Engine::Current().FindService<engine::HttpClient>() == client)
            client->Cancel(id);
    }
};

// Through a temporary name and a rename, so a crash never leaves a torn picture behind.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    // The temporary file sits beside its target, "b.png.tmp" for "b.png", so the rename stays
    // within one folder.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the check that follows also catches a write that
        // fails only at that point, such as on a full disk.
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        // The error text has been taken already, so ec can be reused here and the result of the
        // clean-up is ignored.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool IsCacheNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// A returned guard without state means that nothing was sent; the caller tests for this before
// waiting.
DownloadGuard StartDownload(const std::string& url, double timeoutSeconds) {
    DownloadGuard guard;
    auto* client = engine::Engine::Current().FindService<engine::HttpClient>();
    if (client == nullptr) {
        engine::LogError(url + " : no HTTP client");
        return guard;
    }
    guard.client = client;
    guard.state = std::make_shared<Download>();
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    // Zero and negative values both select the default.
    request.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : WebTextureCache::DOWNLOAD_TIMEOUT_SECONDS;
    request.maxBodyBytes = WebTextureCache::DOWNLOAD_MAX_BYTES;
    // The lambda owns a share of the state, so the callback needs neither the routine nor the
    // guard. The response is stored before done is set, because done is what the waiting routine
    // looks at.
    guard.id = client->Send(std::move(request), [state = guard.state](const engine::HttpResponse& r) {
        state->response = r;
        state->done = true;
    });
    return guard;
}

}  // namespace

// True means the request is finished, even when the callback is empty. A file hit is not added to
// textureCacheDict, so the next request for the same url decodes the file again.
bool WebTextureCache::LoadCacheFile(const std::filesystem::path& path, const TextureCallback& callback) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    if (auto texture = GetLoadTexture(path)) {
        if (callback)
            callback(true, std::move(texture));
        return true;
    }
    // A torn or foreign file would fail on every launch: drop it and fetch the picture again.
    std::filesystem::remove(path, ec);
    return false;
}

WebTextureCache& WebTextureCache::Instance() {
    if (!instance) {
        engine::Engine& engine = engine::Engine::Current();
        if (auto* found = engine.FindFirst<WebTextureCache>(true)) {
            instance = found;
        } else {
            engine::Object& object = engine.CreateObject(std::string(kObjectName));
            WebTextureCache& cache = object.AddComponent<WebTextureCache>();
            // Set before CreateNow, so a call to Instance() made during creation gets this object
            // and not a second one.
            instance = &cache;
            engine.CreateNow(cache);
        }
    }
    return *instance;
}

void WebTextureCache::OnCreate() {
    GetEngine().KeepAcrossLoads(Owner());
}

void WebTextureCache::OnDestroy() {
    // Destroying some other cache component leaves the registered one in place.
    if (instance == this)
        instance.Reset();
}

std::string WebTextureCache::GetImageName(std::string_view url) {
    // For "x/a/b.png?v=2" the ".png" is at 5, the search backwards from 4 finds the slash at 3,
    // and the result is "b.png?v=2". A match at 0 is turned away first because png - 1 would wrap
    // around.
    const size_t png = url.find(".png");
    if (png == std::string_view::npos || png == 0)
        return "";
    const size_t slash = url.rfind('/', png - 1);
    if (slash == std::string_view::npos)
        return "";
    return std::string(url.substr(slash + 1));
}

std::string WebTextureCache::GetCacheFileName(std::string_view url) {
    const std::string name = GetImageName(url);
    // A slash can still be here when it follows the ".png", as in "b.png?r=x/y". Such a name is
    // refused whole, while other unwanted characters are just dropped: "b.png?v=2" becomes
    // "b.pngv2".
    if (name.find_first_of("/\\") != std::string::npos)
        return "";
    std::string kept;
    for (char c : name)
        if (IsCacheNameChar(c))
            kept.push_back(c);
    // An empty string has no character other than a dot either, so this one test covers both
    // cases.
    if (kept.find_first_not_of('.') == std::string::npos)
        return "";
    return kept;
}

std::optional<std::filesystem::path> WebTextureCache::CachePath(std::string_view url) {
    const std::string name = GetCacheFileName(url);
    if (name.empty() || !engine::Engine::HasCurrent())
        return std::nullopt;
    auto* app = engine::Engine::Current().FindService<engine::Application>();
    if (app == nullptr || app->PersistentDataPath().empty())
        return std::nullopt;
    return app->PersistentDataPath() / name;
}

std::shared_ptr<engine::Texture> WebTextureCache::GetLoadTexture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::LogError("WebTextureCache: cannot read " + path.string());
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::DecodeImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!image) {
        engine::LogError("WebTextureCache: " + path.string() + " is not a PNG or JPEG picture");
        return nullptr;
    }
    return engine::Texture::Create(std::move(*image));
}

void WebTextureCache::GetTexture(const std::string& url, TextureCallback callback) {
    StartRoutine(CGetTexture(url, std::move(callback)));
}

std::optional<engine::Sprite> WebTextureCache::SpriteOf(std::shared_ptr<engine::Texture> texture) {
    if (!texture)
        return std::nullopt;
    return engine::Sprite::FromTexture(std::move(texture), 100.0f);
}

void WebTextureCache::GetSprite(const std::string& url, SpriteCallback callback) {
    // The cache flag is dropped; a failed load arrives as a null texture and becomes an empty
    // sprite.
    GetTexture(url, [callback = std::move(callback)](bool, std::shared_ptr<engine::Texture> texture) {
        if (callback)
            callback(SpriteOf(std::move(texture)));
    });
}

// Either early return on a failed answer leaves both caches untouched, so a later request for the
// url downloads again.
void WebTextureCache::StoreDownload(const std::string& url, const std::optional<std::filesystem::path>& path,
                                    const engine::HttpResponse& response) {
    if (!response.Ok()) {
        engine::LogError(url + " : " + response.error);
        return;
    }
    auto image = response.DecodeImage();
    if (!image) {
        engine::LogError(url + " : the answer is not a PNG or JPEG picture");
        return;
    }
    // Memory comes first, so a missing path or a failed write still leaves the caller a texture.
    // The file receives the response body as it came, not a re-encoded picture.
    textureCacheDict[url] = engine::Texture::Create(std::move(*image));
    if (!path) {
        if (!GetImageName(url).empty())
            engine::LogWarning(url + " : no safe cache file name");
        return;
    }
    std::string error;
    if (!WriteFileAtomically(*path, response.body, error))
        engine::LogError(error);
}

// The url and callback are taken by value because the routine is suspended across frames and may
// outlive the caller's arguments.
engine::Routine WebTextureCache::CGetTexture(std::string url, TextureCallback callback,
                                             double timeoutSeconds) {
    // The guard cancels the transfer when the routine ends early (its host died). The wait's
    // condition captures a plain pointer: g++ 12 may destroy a co_await operand's temporaries
    // twice, which must not touch a reference count.
    bool usedCache = true;
    const std::optional<std::filesystem::path> path = CachePath(url);
    DownloadGuard guard;
    if (path && LoadCacheFile(*path, callback))
        co_return;

    // An empty url skips the download and ends in a callback with a null texture.
    if (!url.empty() && !textureCacheDict.contains(url)) {
        usedCache = false;
        co_await engine::NextFrame();
        if (!textureCacheDict.contains(url))
            guard = StartDownload(url, timeoutSeconds);
        if (guard.state) {
            const Download* download = guard.state.get();
            co_await engine::WaitUntil([download] { return download->done; });
            // By now done is true, so the guard's destructor will not cancel anything.
            StoreDownload(url, path, guard.state->response);
        }
    }

    if (callback) {
        // StoreDownload reports failure only by adding no entry, so a missing url here is how a
        // failed download becomes a null texture.
        auto it = textureCacheDict.find(url);
        callback(usedCache, it == textureCacheDict.end() ? nullptr : it->second);
    }
}

}  // namespace Norvu::Module

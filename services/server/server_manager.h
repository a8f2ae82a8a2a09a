#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/http.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/core/singleton.h"
#include "services/server/server_records.h"

namespace Norvu::Module::Server {

/// The app's only client of the maker's service: form POSTs answered with JSON records. Every
/// request calls its callback exactly once, with the record or with null (transport or HTTP
/// error, time-out, a body that is not the expected JSON). Requests go through the engine's
/// HttpClient service; the Application service gives the app facts and the service address.
class ServerManager final : public Core::PersistentSingleton<ServerManager> {
public:
    static constexpr std::string_view kObjectName = "ServerManager";
    static constexpr std::string_view OS = "android";
    static constexpr std::string_view DEBUG_PACKAGE_NAME = "test.norvu.app";

    /// Release and debug endpoints (scheme, host, port), used when the Application gives no
    /// service address.
    static inline std::string REAL_SERVER = "https://api.norvu.invalid";
    static inline std::string DEV_SERVER = "https://dev-api.norvu.invalid";
    /// Bound of every request, in seconds.
    static inline double REQUEST_TIMEOUT_SECONDS = 15;
    /// Bound of every answer's body: the records are a few kilobytes; past it the request fails.
    static inline size_t REQUEST_MAX_BODY_BYTES = size_t{1} << 20;

    static constexpr std::string_view INIT_PATH = "/rpc/mobile/lumeko/main/init/v2/";
    static constexpr std::string_view MORE_APP_PATH = "/rpc/mobile/lumeko/main/more_app/v2/";
    static constexpr std::string_view REVIEW_PATH = "/rpc/mobile/lumeko/main/review";
    static constexpr std::string_view LOG_SHOW_PATH = "/rpc/mobile/advertise/show";
    static constexpr std::string_view LOG_CLICK_PATH = "/rpc/mobile/advertise/click";
    static constexpr std::string_view LOG_EVENT_PATH = "/rpc/mobile/advertise/event";

    template <class T>
    using Callback = std::function<void(std::shared_ptr<T> response)>;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture> texture)>;
    using SpriteCallback = std::function<void(std::optional<engine::Sprite> sprite)>;

    /// The last init answer; null before the first and after a failed one.
    std::shared_ptr<InitResponse> initResponse;
    /// The last more-apps answer; null likewise.
    std::shared_ptr<MoreAppResponse> moreAppResponse;
    /// Log every request and answer (bodies in debug builds only).
    bool ShowLog = false;
    /// Sent as "code" with every base form; set once at start-up from the native bridge.
    int32_t VersionCode = 0;

    /// The service address: the Application's service_url, else DEV_SERVER in debug builds and
    /// REAL_SERVER otherwise.
    std::string SERVER() const;
    /// "test.norvu.app" in debug builds, else the application identifier.
    std::string PackageName() const;
    std::string AppVersion() const;
    /// The device language's lower-case name ("korean", "chinesetraditional", ...).
    std::string Language() const;
    /// The server clock in Unix milliseconds: the last good init answer's time plus the game time
    /// since it arrived; the device's Unix milliseconds when there has never been one.
    int64_t CurrentTimeMS() const;

    /// package_name, os, language, version, code.
    engine::HttpForm CreateBaseWWWForm() const;
    /// package, os, country (the language name).
    engine::HttpForm CreateLogBaseWWWForm() const;

    /// Stores the answer (null on failure) in initResponse, then calls back.
    void InitRequest(Callback<InitResponse> callback);
    /// One page of `count` apps after `lastKey`; stores the answer (null on failure) in
    /// moreAppResponse, then calls back.
    void MoreAppRequest(int count, std::string lastKey, Callback<MoreAppResponse> callback);
    /// The first page (last_key "0").
    void MoreAppRequest(int count, Callback<MoreAppResponse> callback);
    void ReviewRequest(int rateCount, std::string text, Callback<ReviewResponse> callback);
    /// Promotion impressions: 0/1 flags of where it was shown, and the promoted package.
    void LogShowRequest(int home, int list, int banner, int popup, std::string popupPackage,
                        Callback<LogResponse> callback);
    void LogClickRequest(int home, int list, int banner, int popup, std::string clickPackage,
                         Callback<LogResponse> callback);
    /// `type` is "show" or "click".
    void LogEventRequest(std::string eventName, std::string type, Callback<LogResponse> callback);

    /// A promotion picture through the image cache; an empty url calls back null at once.
    void DownloadTexture(const std::string& url, TextureCallback callback, double timeoutSeconds = 0);
    /// A sprite over DownloadTexture's texture: one attempt, none when it failed or the url is
    /// empty. A download is bounded by `timeoutSeconds` (0: the image cache's own bound).
    void DownloadSprite(const std::string& url, SpriteCallback callback, double timeoutSeconds = 0);

protected:
    /// Only survives scene loads: Instance alone registers the manager.
    void OnCreate() override;

private:
    engine::HttpForm CreatePlacementLogForm(int home, int list, int banner, int popup) const;
    using BodyHandler = std::function<void(const std::string* body)>;

    /// POSTs `form` to SERVER() + path; `onBody` runs once: with the body, or null on an error.
    void RequestToServer(std::string_view path, const engine::HttpForm& form, BodyHandler onBody);
    template <class T>
    void Request(std::string_view path, const engine::HttpForm& form, std::shared_ptr<T>* store,
                 Callback<T> callback);
    bool IsDebugBuild() const;
    double GameTime() const;
    std::string DescribeForm(const engine::HttpForm& form) const;

    float _initTime = 0;
    std::optional<int64_t> timeBaseMs_;  // "time" of the last init answer that had one
};

}  // namespace Norvu::Module::Server

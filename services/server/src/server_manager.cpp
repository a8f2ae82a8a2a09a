/*
 * Sends the app's form requests and hands back parsed records, and fetches pictures through the
 * image cache. A public request method builds a form and passes it to Request, which parses what
 * RequestToServer delivers, stores the record if asked, and then calls back. InitRequest slips one
 * more step in between, resetting the server clock that CurrentTimeMS reads. Failures at any stage
 * travel the same path as a null body or record, so callers have a single case to check.
 */
#include "services/server/server_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/system_language.h"
#include "services/image_cache/web_texture_cache.h"

namespace Norvu::Module::Server {

void ServerManager::OnCreate() {
    KeepAcrossLoads();
}

bool ServerManager::IsDebugBuild() const {
    if (auto* app = GetEngine().FindService<engine::Application>())
        return app->IsDebugBuild();
    // Without an Application service the default debug setting decides, which in turn affects the
    // server address, the package name and how much is logged.
    return engine::ApplicationSettings::DebugBuildDefault();
}

double ServerManager::GameTime() const {
    return GetEngine().Time().Time();
}

// Evaluated for each request, so a changed service address applies from the next one on.
std::string ServerManager::SERVER() const {
    auto* app = GetEngine().FindService<engine::Application>();
    if (app != nullptr && !app->ServiceUrl().empty())
        return app->ServiceUrl();
    return IsDebugBuild() ? DEV_SERVER : REAL_SERVER;
}

std::string ServerManager::PackageName() const {
    if (IsDebugBuild())
        return std::string(DEBUG_PACKAGE_NAME);
    auto* app = GetEngine().FindService<engine::Application>();
    // Without the service, a default-constructed settings object supplies the identifier;
    // AppVersion falls back the same way.
    return app != nullptr ? app->Identifier() : engine::ApplicationSettings{}.identifier;
}

std::string ServerManager::AppVersion() const {
    auto* app = GetEngine().FindService<engine::Application>();
    return app != nullptr ? app->Version() : engine::ApplicationSettings{}.version;
}

std::string ServerManager::Language() const {
    auto* app = GetEngine().FindService<engine::Application>();
    return app != nullptr ? app->LanguageName() : engine::LanguageName(engine::SystemLanguage::English);
}

int64_t ServerManager::CurrentTimeMS() const {
    if (!timeBaseMs_)
        return GetEngine().Time().UnixMs();
    // With a base of 1000000 ms set at game time 10 s, a call at 12.5 s gives 2.5 s elapsed and
    // returns 1002500. Fractions of a millisecond are dropped.
    const float elapsedSeconds = static_cast<float>(GameTime() - static_cast<double>(_initTime));
    return *timeBaseMs_ + static_cast<int64_t>(elapsedSeconds * 1000.0f);
}

engine::HttpForm ServerManager::CreateBaseWWWForm() const {
    engine::HttpForm form;
    form.Add("package_name", PackageName());
    form.Add("os", std::string(OS));
    form.Add("language", Language());
    form.Add("version", AppVersion());
    form.Add("code", static_cast<int64_t>(VersionCode));
    return form;
}

engine::HttpForm ServerManager::CreateLogBaseWWWForm() const {
    engine::HttpForm form;
    form.Add("package", PackageName());
    form.Add("os", std::string(OS));
    form.Add("country", Language());
    return form;
}

std::string ServerManager::DescribeForm(const engine::HttpForm& form) const {
    // Review texts are the player's own words: only their length goes to the log, and outside
    // debug builds nothing but the field names.
    if (!IsDebugBuild()) {
        std::string keys;
        for (const auto& [key, value] : form.Fields())
            keys += (keys.empty() ? "" : ",") + key;
        // For the base form this gives "fields: package_name,os,language,version,code".
        return "fields: " + keys;
    }
    std::string shown;
    // Fields are joined like a query string, without escaping. A review text of "hello" appears as
    // "text=(5 bytes)"; the size counts bytes, not characters.
    for (const auto& [key, value] : form.Fields())
        shown += (shown.empty() ? "" : "&") + key + "=" +
                 (key == "text" ? "(" + std::to_string(value.size()) + " bytes)" : value);
    return shown;
}

// The body pointer given to onBody refers to the response itself, so a handler must parse or copy
// it before returning.
void ServerManager::RequestToServer(std::string_view path, const engine::HttpForm& form, BodyHandler onBody) {
    const std::string url = SERVER() + std::string(path);
    if (ShowLog)
        engine::LogInfo("<color=blue>Request :</color> url:" + url + "\n" + DescribeForm(form));
    auto* client = GetEngine().FindService<engine::HttpClient>();
    if (client == nullptr) {
        engine::LogError("<color=red>Error :</color> no HTTP client");
        // This failure is reported before the function returns, so a caller's callback may run
        // inside its own request call.
        onBody(nullptr);
        return;
    }
    engine::HttpRequest request = engine::HttpRequest::Post(url, form);
    request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
    request.maxBodyBytes = REQUEST_MAX_BODY_BYTES;
    client->Send(
        std::move(request), engine::Ref<engine::Identifiable>(this),
        [this, onBody = std::move(onBody)](const engine::HttpResponse& response) {
            // A failed response passes on null even if it carried a body, so error pages never
            // reach the parser.
            if (!response.Ok()) {
                engine::LogError("<color=red>Error :</color> " + response.error);
                onBody(nullptr);
                return;
            }
            if (ShowLog)
                engine::LogInfo("<color=green>Response :</color> " +
                                (IsDebugBuild() ? response.body
                                                : "(" + std::to_string(response.body.size()) + " bytes)"));
            onBody(&response.body);
        });
}

template <class T>
void ServerManager::Request(std::string_view path, const engine::HttpForm& form, std::shared_ptr<T>* store,
                            Callback<T> callback) {
    // The handler keeps path as a view and store as a bare pointer, so both must stay valid until
    // the answer arrives. Callers meet this by passing class constants and members of this
    // manager.
    RequestToServer(path, form, [path, store, callback = std::move(callback)](const std::string* body) {
        std::shared_ptr<T> record;
        if (body != nullptr) {
            std::string error;
            record = ParseRecord<T>(*body, &error);
            if (!record)
                engine::LogError("<color=red>Error :</color> " + std::string(path) + ": " + error);
        }
        // Stored before the callback runs, so code called back can already read the new value from
        // the manager. A failure overwrites the earlier record with null.
        if (store != nullptr)
            *store = record;
        if (callback)
            callback(record);
    });
}

void ServerManager::InitRequest(Callback<InitResponse> callback) {
    Request<InitResponse>(INIT_PATH, CreateBaseWWWForm(), &initResponse,
                          [this, callback = std::move(callback)](std::shared_ptr<InitResponse> record) {
                              // The clock's base and its arrival time change together, and only
                              // with an answer that has a time.
                              if (record && record->data && record->data->time > 0) {
                                  timeBaseMs_ = record->data->time;
                                  _initTime = static_cast<float>(GameTime());
                              }
                              // Request sees only this wrapper, which is never empty, so the
                              // caller's own callback has to be tested here. By now both the
                              // record and the clock are up to date.
                              if (callback)
                                  callback(std::move(record));
                          });
}

void ServerManager::MoreAppRequest(int count, std::string lastKey, Callback<MoreAppResponse> callback) {
    engine::HttpForm form = CreateBaseWWWForm();
    form.Add("count", static_cast<int64_t>(count));
    form.Add("last_key", std::move(lastKey));
    Request<MoreAppResponse>(MORE_APP_PATH, form, &moreAppResponse, std::move(callback));
}

// Later pages go through the other overload, with the last_key of the previous answer.
void ServerManager::MoreAppRequest(int count, Callback<MoreAppResponse> callback) {
    MoreAppRequest(count, "0", std::move(callback));
}

void ServerManager::ReviewRequest(int rateCount, std::string text, Callback<ReviewResponse> callback) {
    engine::HttpForm form = CreateBaseWWWForm();
    form.Add("rate_count", static_cast<int64_t>(rateCount));
    form.Add("text", std::move(text));
    // The null store means the answer is not kept on the manager; it reaches only the callback.
    // The log requests below do the same.
    Request<ReviewResponse>(REVIEW_PATH, form, nullptr, std::move(callback));
}

// The statistics base form followed by the four placement counts, in the order both show and
// click statistics send them.
engine::HttpForm ServerManager::CreatePlacementLogForm(int home, int list, int banner, int popup) const {
    engine::HttpForm form = CreateLogBaseWWWForm();
    form.Add("home", static_cast<int64_t>(home));
    form.Add("list", static_cast<int64_t>(list));
    form.Add("banner", static_cast<int64_t>(banner));
    form.Add("popup", static_cast<int64_t>(popup));
    return form;
}

void ServerManager::LogShowRequest(int home, int list, int banner, int popup, std::string popupPackage,
                                   Callback<LogResponse> callback) {
    engine::HttpForm form = CreatePlacementLogForm(home, list, banner, popup);
    // Show and click statistics share the placement fields but name the package differently:
    // popup_package here, click_package for clicks.
    form.Add("popup_package", std::move(popupPackage));
    Request<LogResponse>(LOG_SHOW_PATH, form, nullptr, std::move(callback));
}

void ServerManager::LogClickRequest(int home, int list, int banner, int popup, std::string clickPackage,
                                    Callback<LogResponse> callback) {
    engine::HttpForm form = CreatePlacementLogForm(home, list, banner, popup);
    form.Add("click_package", std::move(clickPackage));
    Request<LogResponse>(LOG_CLICK_PATH, form, nullptr, std::move(callback));
}

void ServerManager::LogEventRequest(std::string eventName, std::string type, Callback<LogResponse> callback) {
    engine::HttpForm form = CreateLogBaseWWWForm();
    form.Add("event_name", std::move(eventName));
    form.Add("type", std::move(type));
    Request<LogResponse>(LOG_EVENT_PATH, form, nullptr, std::move(callback));
}

void ServerManager::DownloadTexture(const std::string& url, TextureCallback callback, double timeoutSeconds) {
    if (ShowLog)
        engine::LogInfo("<color=blue>GetTexture :</color> " + url);
    // Answered before returning, without starting a routine or touching the cache.
    if (url.empty()) {
        if (callback)
            callback(nullptr);
        return;
    }
    // The fetch runs as a routine that can outlast this call, so the handler holds its own copies
    // of the address and callback. The usedCache flag affects only the log line.
    StartRoutine(WebTextureCache::Instance().CGetTexture(
        url,
        [this, url, callback = std::move(callback)](bool usedCache,
                                                    std::shared_ptr<engine::Texture> texture) {
            if (ShowLog)
                engine::LogInfo(std::string("<color=green>") + (usedCache ? "Cache" : "Download") +
                                " :</color> " + url);
            if (callback)
                callback(std::move(texture));
        },
        timeoutSeconds));
}

void ServerManager::DownloadSprite(const std::string& url, SpriteCallback callback, double timeoutSeconds) {
    // Checked here as well, so an empty address gets its answer without passing through
    // DownloadTexture and its log line.
    if (url.empty()) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    // No second lookup: a picture that did not come once would hold its caller for another
    // whole download.
    DownloadTexture(
        url,
        [callback = std::move(callback)](std::shared_ptr<engine::Texture> texture) {
            // A failed download arrives as a null texture and still goes through SpriteOf, so the
            // caller is told about it in the same way as a success.
            if (callback)
                callback(WebTextureCache::SpriteOf(std::move(texture)));
        },
        timeoutSeconds);
}

}  // namespace Norvu::Module::Server

/*
 * Sends one request at start to learn whether the network answers, and turns the outcome into
 * either an event or an error popup. ProbeUrl picks the target, with RootOfUrl cutting a service
 * address down to its root. The missing client, the network error and the bad status all end in
 * OnProbeFailed, so there is a single place that logs and opens the popup.
 */
#include "shell/startup/check_internet_connect.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "framework/localize/localize_resource_manager.h"

using Norvu::Module::CommonScene::OpenStartupPopup;
using Norvu::Module::CommonScene::StartupPopupKind;

// The scheme must match in lower case exactly. After it, "host:8080/v1?x=1" is cut to "host:8080"
// and gets a closing slash; a missing scheme or an empty host gives "".
std::string RootOfUrl(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return "";
    const std::string_view name = url.substr(0, scheme);
    if (name != "http" && name != "https") return "";
    const size_t hostStart = scheme + 3;
    // A query or fragment may follow the host without a slash, so all three characters end it;
    // with none of them the host runs to the end.
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view host = url.substr(
        hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
    if (host.empty()) return "";
    return std::string(url.substr(0, hostStart)) + std::string(host) + "/";
}

std::string CheckInternetConnect::ProbeUrl() const {
    if (!probeUrl.empty()) return probeUrl;
    // A missing application service or an address without a usable root falls through to
    // PROBE_URL.
    if (const auto* app = GetEngine().FindService<engine::Application>()) {
        const std::string root = RootOfUrl(app->ServiceUrl());
        if (!root.empty()) return root;
    }
    return PROBE_URL;
}

void CheckInternetConnect::OnStart() {
    auto* http = GetEngine().FindService<engine::HttpClient>();
    if (http == nullptr) {
        OnProbeFailed("no HTTP client");
        return;
    }
    engine::HttpRequest request = engine::HttpRequest::Head(ProbeUrl());
    request.timeoutSeconds = kTimeoutSeconds;
    // Owned by this component: a scene left meanwhile drops the answer.
    http->Send(std::move(request), engine::Ref<engine::Identifiable>(this),
               [this](const engine::HttpResponse& response) {
                   // Set for failed answers too: it says that the request ended, not that a
                   // connection exists. It stays false when there is no HTTP client.
                   answered_ = true;
                   if (response.Ok() && response.status < 400) {
                       onInternetConnectChecked.Invoke();
                       return;
                   }
                   // An error text takes precedence; without one, a 404 is reported as "status
                   // 404".
                   OnProbeFailed(response.error.empty() ? "status " + std::to_string(response.status)
                                                        : response.error);
               });
}

void CheckInternetConnect::OnProbeFailed(const std::string& why) {
    engine::LogWarning("CheckInternetConnect: no connection (" + why + ")");
    auto& texts = Norvu::Module::Localize::LocalizeResourceManager::Instance();
    // The probe runs before the language pack is loaded, so the texts come from the default
    // strings. The button captures the engine rather than this component, so it does not depend on
    // the component's lifetime.
    popup_ = OpenStartupPopup(GetEngine(), StartupPopupKind::InternetError,
                              texts.GetDefaultStringByKey("internet_error"), "",
                              texts.GetDefaultStringByKey("confirm"),
                              [&engine = GetEngine()] { Norvu::Module::CommonScene::QuitApp(engine); });
}

void CheckInternetConnect::Quit() { Norvu::Module::CommonScene::QuitApp(GetEngine()); }

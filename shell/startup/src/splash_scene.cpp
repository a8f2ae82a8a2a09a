/*
 * Runs the start-up chain behind the splash picture: connection check, init request, text bundle,
 * maintenance and update checks, then the consent question or the next scene. A minimum display
 * time runs beside that chain, and LoadNextScene is called at the end of both, so whichever
 * finishes last moves on. The field step_ records how far the chain has come and turns away late
 * or repeated callbacks. A failure or a blocking condition goes through Stop, whose popup button
 * quits the application.
 */
#include "shell/startup/splash_scene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/render/picture_sprite.h"
#include "framework/localize/localize_resource_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"
#include "shell/startup/privacy_policy_scene.h"
#include "shell/startup/startup_rules.h"

namespace Norvu::Module::CommonScene {

namespace {

using Localize::LocalizeResourceManager;
using Server::ServerManager;

Native::INativeMessageBridge& Bridge() { return Native::NativeManager::NativeBridge(); }

// Reads the four channels and keeps ColorData's default for one that is missing or not an integer.
// For example, 300 becomes 255, -5 becomes 0, and 1.5 leaves the default.
ColorData ReadColor(const nlohmann::json& object) {
    ColorData color;
    if (!object.is_object()) return color;
    // A channel is a byte: a number past it (or a wider one, which would wrap) is held at its end.
    auto channel = [&object](const char* key, int32_t fallback) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_number_integer()) return fallback;
        // The comparison is made in 64 bits before the cast. Cast first, 4294967296 would wrap to
        // 0 instead of being held at 255.
        if (it->is_number_unsigned()) return it->get<uint64_t>() > 255 ? 255 : static_cast<int32_t>(it->get<uint64_t>());
        return static_cast<int32_t>(std::clamp<int64_t>(it->get<int64_t>(), 0, 255));
    };
    color.r = channel("r", color.r);
    color.g = channel("g", color.g);
    color.b = channel("b", color.b);
    color.a = channel("a", color.a);
    return color;
}

}  // namespace

engine::Color ColorData::ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

std::optional<LoadingBarData> LoadingBarData::Parse(std::string_view json) {
    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so both kinds of bad input take the error path below.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        engine::LogError("LoadingBarData: not a JSON object");
        return std::nullopt;
    }
    LoadingBarData data;
    if (const auto it = root.find("background"); it != root.end()) data.background = ReadColor(*it);
    if (const auto it = root.find("bar"); it != root.end()) data.bar = ReadColor(*it);
    return data;
}

void SplashScene::OnCreate() {
    _isStart = false;
    _isBundleLoading = false;
    ApplyLoadingBarColours();
    ShowSplashPicture();
    const auto* app = GetEngine().FindService<engine::Application>();
    ServerManager::Instance().ShowLog = app != nullptr && app->IsDebugBuild();
    // The timer starts whether or not the connection check ever reports, so on its own it must not
    // leave the scene; LoadNextScene also waits for the bundle flag and Step::Ready.
    StartRoutine(WaitMinimum());
    if (auto* probe = Owner().GetComponent<CheckInternetConnect>())
        probe->onInternetConnectChecked.AddListener([this] { OnInternetConnectOk(); },
                                                    engine::Ref<engine::Identifiable>(this));
    else
        engine::LogError("SplashScene: no CheckInternetConnect on " + Owner().Name());
}

void SplashScene::ApplyLoadingBarColours() {
    auto* resources = GetEngine().FindService<engine::Resources>();
    const std::optional<std::string> text =
        resources != nullptr ? resources->Text(kLoadingBarDataPath) : std::nullopt;
    // Missing text and text that fails to parse both end in a default LoadingBarData, so the bar
    // is given a colour either way.
    const LoadingBarData colours =
        text ? LoadingBarData::Parse(*text).value_or(LoadingBarData{}) : LoadingBarData{};
    if (loadingbarBack) loadingbarBack->SetColor(colours.background.ToColor());
    if (loadingbarFront) loadingbarFront->SetColor(colours.bar.ToColor());
    if (loadingBar) {
        // The range matches the progress passed on by OnBundleProgress, where 1 is a full bar.
        loadingBar->SetRange(0, 1);
        loadingBar->SetValueWithoutNotify(0);
    }
}

void SplashScene::ShowSplashPicture() {
    if (bg) bg->SetSprite(engine::PictureSprite(GetEngine(), kSplashPicturePath));
}

engine::Routine SplashScene::WaitMinimum() {
    co_await engine::WaitSeconds(kMinimumShowSeconds);
    _isStart = true;
    LoadNextScene();
}

void SplashScene::OnInternetConnectOk() {
    // Only the first report starts the init request. Later ones find step_ past Probing and are
    // dropped, so two InitRoutine runs cannot overlap.
    if (step_ != Step::Probing) return;
    step_ = Step::Init;
    StartRoutine(InitRoutine());
}

engine::Routine SplashScene::InitRoutine() {
    // Cleared before the request is sent: an answer delivered during the call itself would
    // otherwise be wiped out, and the second wait below would not end.
    initAnswered_ = false;
    ServerManager::Instance().InitRequest([self = engine::Ref<SplashScene>(this)](auto) {
        if (self) self->initAnswered_ = true;
    });
    // The host's own consent form may be up; the chain goes on when it has closed, but not
    // after the bound: a form that never reports its end would hold the child here for ever.
    const double formWaitEnd = GetEngine().Time().UnscaledTime() + CONSENT_FORM_WAIT_LIMIT_SECONDS;
    co_await engine::WaitUntil([this, formWaitEnd] {
        return !Bridge().IsShowConsentForm() || GetEngine().Time().UnscaledTime() >= formWaitEnd;
    });
    // The wait ends either because the form closed or because time ran out, so the form is asked
    // again to tell the two apart. A form that closes right at the limit counts as closed.
    if (Bridge().IsShowConsentForm()) {
        engine::LogError("SplashScene: the host's consent form did not close in time");
        OnInitFinished(false);
        co_return;
    }
    // The service client answers every request once, at the latest at its own time-out.
    co_await engine::WaitUntil([this] { return initAnswered_; });
    const auto& record = ServerManager::Instance().initResponse;
    // The success field is text and is compared exactly: "true" passes, while "True", "1" or a
    // missing record ends in the server error popup.
    OnInitFinished(record != nullptr && record->success == "true");
}

void SplashScene::OnInitFinished(bool success) {
    auto& texts = LocalizeResourceManager::Instance();
    // The failure texts come from the default strings, because the bundle is requested only
    // further down.
    if (!success) {
        Stop(StartupPopupKind::ServerError, texts.GetDefaultStringByKey("unknown_error"),
             texts.GetDefaultStringByKey("confirm"), {});
        return;
    }
    step_ = Step::LoadingPack;
    engine::Ref<SplashScene> self(this);
    texts.LoadBundleProcess(
        [self](float progress) {
            if (self) self->OnBundleProgress(progress);
        },
        [self](bool ok, std::shared_ptr<Localize::bundleRequestError> error) {
            if (self) self->OnBundleResult(ok, error);
        });
}

void SplashScene::OnBundleProgress(float progress) {
    if (loadingBar) loadingBar->SetValue(progress);
}

void SplashScene::OnBundleResult(bool success, const std::shared_ptr<Localize::bundleRequestError>& error) {
    // The bar is hidden on success and failure alike, before a popup can open over it.
    if (loadingbarBack) loadingbarBack->SetEnabled(false);
    if (loadingbarFront) loadingbarFront->SetEnabled(false);
    if (!success) {
        // The loader's own words; the button's "confirm" is shown as it stands.
        Stop(StartupPopupKind::BundleError, Localize::bundleRequestError::MessageOf(error.get()), "confirm", {});
        return;
    }
    auto& texts = LocalizeResourceManager::Instance();
    // The string data must be loaded before the GetStringByKey calls below, which supply the
    // maintenance and update texts.
    texts.LoadTextDataFromBundle(kStringDataName);

    ServerManager& server = ServerManager::Instance();
    const Server::InitResponse* record = server.initResponse.get();
    // Maintenance is tested before the update, so when both apply the player sees only the
    // maintenance notice. A true result also guarantees that data, init and maintenance_info
    // exist, which the end_date access depends on.
    if (IsMaintenance(record, server.CurrentTimeMS())) {
        std::string text = FormatMaintenanceText(texts.GetStringByKey("maintenance"),
                                                 record->data->init->maintenance_info->end_date);
        if (texts.isUseArabic) text = Localize::ShapeArabicText(text);
        Stop(StartupPopupKind::Maintenance, std::move(text), texts.GetStringByKey("confirm"), {});
        return;
    }
    if (IsUpdateRequired(record, server.AppVersion(), Bridge().GetVersionCode())) {
        // The link is copied into the button's action, which therefore does not depend on the init
        // record still being there when the button is pressed. Stop runs this action first and
        // quits afterwards.
        const std::string storeLink = record->data->init->store_link;
        Stop(StartupPopupKind::ForcedUpdate, texts.GetStringByKey("update_latest"),
             texts.GetStringByKey("confirm"), [&engine = GetEngine(), storeLink] {
                 if (auto* app = engine.FindService<engine::Application>())
                     app->OpenUrl(storeLink);
             });
        return;
    }
    // Reached only when neither check has stopped the run, so a run under maintenance or in need
    // of an update schedules no pushes.
    ScheduleLocalPushes();
    step_ = Step::Ready;
    _isBundleLoading = true;
    LoadNextScene();
}

void SplashScene::ScheduleLocalPushes() {
    for (const Server::LocalPush& push : LocalPushesToSchedule(ServerManager::Instance().initResponse.get()))
        Bridge().SetLocalPush(push.tbl_key, push.title, push.text, static_cast<float>(push.duration),
                              static_cast<float>(push.renew_time), false);
}

void SplashScene::LoadNextScene() {
    // Called from WaitMinimum and OnBundleResult. If the bundle is done after 1 second, that call
    // returns here and the timer's call goes on; with a slow bundle it is the other way round.
    // Once step_ is Consent, Left or Stopped, further calls do nothing.
    if (!_isStart || !_isBundleLoading || step_ != Step::Ready) return;
    const auto& record = ServerManager::Instance().initResponse;
    const bool requested = record != nullptr && record->data && record->data->personalInfoGet == 1;
    auto* store = GetEngine().FindService<engine::PreferenceStore>();
    const bool agreed = store != nullptr && store->GetInt(PrivacyPolicyScene::Id, 0) != 0;
    // Consent is asked only when the record requests it, no agreement is stored and the host does
    // not require its GDPR setting. Without a preference store the agreement counts as not given.
    if (!requested || agreed || Bridge().IsGdprSettingRequired()) {
        step_ = Step::Left;
        GetEngine().LoadScene(nextScene);
        return;
    }
    OpenConsentPopup();
}

void SplashScene::OpenConsentPopup() {
    step_ = Step::Consent;
    auto& texts = LocalizeResourceManager::Instance();
    // The dereference relies on LoadNextScene, which comes here only after finding a record with
    // data.
    const Server::InitData& data = *ServerManager::Instance().initResponse->data;
    std::string body =
        ConsentBody(texts.GetDefaultStringByKey("terms"), {data.service_url, data.privacy_url});
    engine::Ref<SplashScene> self(this);
    popup_ = OpenStartupPopup(GetEngine(), StartupPopupKind::Consent, texts.GetDefaultStringByKey("notice"),
                              std::move(body), texts.GetDefaultStringByKey("confirm"), [self] {
                                  if (self)
                                      self->OnConsentConfirm();
                              });
}

void SplashScene::OnConsentConfirm() {
    // A second press before the scene has gone would close whatever popup is on top next.
    if (consentConfirmed_) return;
    consentConfirmed_ = true;
    CloseTopPopup();
    step_ = Step::Left;
    GetEngine().LoadScene(nextScene);
    // This is the key LoadNextScene reads, so once stored the next start skips the question.
    // PrivacyPolicyScene stores its consent under the same key.
    if (auto* store = GetEngine().FindService<engine::PreferenceStore>()) store->SetInt(PrivacyPolicyScene::Id, 1);
    Analytics::AnalyticsManager::Instance().GameEntry("privacy_agree");
}

void SplashScene::Stop(StartupPopupKind kind, std::string title, std::string button,
                       std::function<void()> onButton) {
    // Set before the popup opens, so the minimum timer, if still running, cannot load the next
    // scene behind it.
    step_ = Step::Stopped;
    engine::LogWarning("SplashScene: stopped at \"" + title + "\"");
    // The action captures the engine rather than this scene, so the button does not need the scene
    // to be alive. An empty onButton means the button just quits.
    popup_ = OpenStartupPopup(GetEngine(), kind, std::move(title), "", std::move(button),
                              [&engine = GetEngine(), onButton = std::move(onButton)] {
                                  if (onButton) onButton();
                                  QuitApp(engine);
                              });
}

void SplashScene::Quit() { QuitApp(GetEngine()); }

}  // namespace Norvu::Module::CommonScene

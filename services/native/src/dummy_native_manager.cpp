/*
 * Answers native requests without an Android side, mostly by logging them. Three calls do more so
 * that waiting callers can go on: an interstitial reports itself closed at once, the intro video
 * finishes one frame later, and a web view address opens through the Application service after
 * NativeManager has accepted it.
 */
#include "services/native/dummy_native_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/native/native_manager.h"

namespace Norvu::Module::Native {

using engine::LogInfo;

void DummyNativeManager::OnCreate() {
    LogInfo("DummyNativeManager Awake()");
    LogInfo("DummyNativeManager Init()");
}

void DummyNativeManager::MoreApp(const std::string& identifier) {
    LogInfo("DummyNativeManager - MoreApp() " + identifier);
}

void DummyNativeManager::ShowAppPage(const std::string& identifier) {
    LogInfo("DummyNativeManager - ShowAppPage() " + identifier);
}

void DummyNativeManager::BannerAd(const std::string& action) { LogInfo("DummyNativeManager - BannerAd() " + action); }

void DummyNativeManager::InterstitialAd(const std::string& action, Callback onClosed) {
    LogInfo("DummyNativeManager - InterstitialAd() " + action);
    // Runs before InterstitialAd returns, so callers must have their state ready first. An empty
    // callback is allowed; calling it unchecked would throw.
    if (onClosed) onClosed();
}

void DummyNativeManager::OpenWebView(const std::string& url) {
    LogInfo("DummyNativeManager - OpenWebView() " + url);
    // IsSafeUrl logs the refusal itself, so nothing more is reported here.
    if (!NativeManager::IsSafeUrl(url)) return;
    if (auto* app = GetEngine().FindService<engine::Application>()) app->OpenUrl(url);
}

void DummyNativeManager::SetLocalPush(const std::string&, const std::string&, const std::string&, float, float, bool) {
    LogInfo("DummyNativeManager - SetLocalPush()");
}

void DummyNativeManager::ShowYoutube(const std::string& url) {
    LogInfo("DummyNativeManager - ShowYoutube(" + url + ")");
}

void DummyNativeManager::OpenWebAppView(const std::string& url) {
    LogInfo("DummyNativeManager - OpenWebAppView(" + url + ")");
}

void DummyNativeManager::ShowIntroVideo() {
    LogInfo("DummyNativeManager - ShowIntroVideo()");
    // Waiting a frame lets a listener added just after this call still receive the event.
    FinishIntroVideoNextFrame();
}

void DummyNativeManager::PopupApp(const std::string& appId) {
    LogInfo("DummyNativeManager - PopupApp(" + appId + ")");
}

}  // namespace Norvu::Module::Native

/*
 * Forwards the app's native requests to two plug-in singletons, Util and AdmobManager, by method
 * name over the engine's bridge. OnCreate looks up the bridge and both instances once, and the
 * other methods rely on those stored handles. Calls without a needed answer go through CallUtil or
 * CallAdmob, which do nothing when their target is missing; calls with a typed answer use the
 * bridge directly with a fallback value. Links pass through OpenChecked, and banner heights are
 * converted from the stored pixel height to world units.
 */
#include "services/native/android_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/host/native_bridge.h"
#include "engine/render/camera.h"
#include "services/native/native_manager.h"
#include "services/native/push_data.h"

namespace Norvu::Module::Native {

using engine::LogError;
using engine::LogInfo;
using engine::NativeValue;

void AndroidManager::OnCreate() {
    LogInfo("_____ AndroidManager Awake()");
    LogInfo("_____ AndroidManager Init()");
    bridge_ = GetEngine().FindService<engine::NativeBridge>();
    // Returning here leaves both instances null, which is the state the other methods test for.
    if (bridge_ == nullptr) {
        LogError("native: the engine has no native bridge; both plug-ins are missing");
        return;
    }
    // The activity is fetched first because both init calls pass it on. Each plug-in is started on
    // its own, so one can work while the other is missing.
    _mainActivity = bridge_->CurrentActivity();
    _utilInstance = bridge_->GetInstance(engine::kNativeUtilClass);
    _admobManagerInstance = bridge_->GetInstance(engine::kNativeAdmobManagerClass);
    if (_utilInstance != nullptr) {
        LogInfo("UtilInit() Call native android-method Init");
        CallUtil("init", {_mainActivity});
    }
    if (_admobManagerInstance != nullptr) {
        LogInfo("AdmobInit() Call android-native method Init");
        CallAdmob("init", {_mainActivity, false});
    }
}

// A missing bridge or instance gives an empty value, so callers that ignore the result need no
// check of their own.
NativeValue AndroidManager::CallUtil(std::string_view method, std::initializer_list<NativeValue> args) {
    if (bridge_ == nullptr || _utilInstance == nullptr) return {};
    return bridge_->Call(_utilInstance, method, args);
}

NativeValue AndroidManager::CallAdmob(std::string_view method, std::initializer_list<NativeValue> args) {
    if (bridge_ == nullptr || _admobManagerInstance == nullptr) return {};
    return bridge_->Call(_admobManagerInstance, method, args);
}

// The instance is tested before the url, so without Util an unsafe url is not reported as refused.
// The flag decides whether the missing instance is logged: OpenWebView asks for it, the other two
// viewers stay silent.
void AndroidManager::OpenChecked(std::string_view method, const std::string& url, bool logMissingUtil) {
    if (_utilInstance == nullptr) {
        if (logMissingUtil) LogError("_utilInstance is Null");
        return;
    }
    if (!NativeManager::IsSafeUrl(url)) return;
    CallUtil(method, {url});
}

void AndroidManager::MoreApp(const std::string& identifier) { CallUtil("moreApp", {identifier}); }

void AndroidManager::ShowAppPage(const std::string& identifier) { CallUtil("showAppPage", {identifier}); }

void AndroidManager::BannerAd(const std::string& action) {
    // Leaving early keeps the log from announcing a native call that would not take place.
    if (_admobManagerInstance == nullptr) return;
    if (action == "on") {
        LogInfo("ShowBannerAd() Call native android-method ShowBannerAd");
        CallAdmob("showBannerView");
    } else if (action == "off") {
        LogInfo("HideBannerAd() Call native android-method HIdeBanner");
        CallAdmob("hideBannerView");
    }
}

void AndroidManager::InterstitialAd(const std::string& action, Callback onClosed) {
    if (action != "on") return;
    // Stored before the native call, so it is in place by the time the ad can close. A new "on"
    // request replaces the callback of the previous one, and any other action leaves it as it was.
    _interstitialAdClosed = std::move(onClosed);
    if (_admobManagerInstance == nullptr) {
        LogError(">> _admobManagerInstance is Null");
        return;
    }
    const std::string id = NativeManager::InterstitialUnitId();
    LogInfo("InterstitialAd() unit id : " + id);
    CallAdmob("showInterstitial", {id});
}

float AndroidManager::GetBannerHeight() {
    auto* camera = GetEngine().FindFirst<engine::Camera>();
    // No camera yet: the game's own view (3.6 units half height) on the default target.
    const float orthographicSize = camera != nullptr ? camera->OrthographicSize() : 3.6f;
    const float screenHeight = camera != nullptr ? camera->TargetSize().y : 720.0f;
    return GetBannerHeight(orthographicSize, screenHeight);
}

float AndroidManager::GetBannerHeight(float unitHeight, float screenHeight) {
    // A screen without height has no scale, so the answer is 0 instead of a division by zero.
    if (screenHeight <= 0) return 0;
    // The view is 2 * unitHeight units high, spread over screenHeight pixels. With a half height
    // of 5, a screen of 1000 pixels and a banner of 150, this gives 10 * 150 / 1000 = 1.5 units.
    // Until a height has been reported the result is 0.
    return 2.0f * unitHeight * static_cast<float>(_bannerPixelHeight) / screenHeight;
}

void AndroidManager::OpenWebView(const std::string& url) { OpenChecked("openWebView", url, true); }

void AndroidManager::SetLocalPush(const std::string& key, const std::string& title, const std::string& contents,
                                  float duration, float renewTime, bool isTest) {
    // The plug-in takes a single string, so all six values travel as one JSON text. It is built
    // and logged even when Util is missing.
    const std::string json = Core::PushData(key, title, contents, duration, renewTime, isTest).SaveToJson();
    LogInfo("Json Data >> " + json);
    CallUtil("setLocalPush", {json});
}

int32_t AndroidManager::GetVersionCode() {
    LogInfo("GetVersionCode() Call native android-method getVersion");
    int32_t code = 0;
    // The bridge is used directly for a typed result; 0 stands both for a missing plug-in and for
    // the bridge's fallback.
    if (bridge_ != nullptr && _utilInstance != nullptr) code = bridge_->CallAs<int32_t>(_utilInstance, "getVersion", {}, 0);
    LogInfo("version : " + std::to_string(code));
    return code;
}

void AndroidManager::ShowYoutube(const std::string& url) { OpenChecked("showYoutube", url, false); }

void AndroidManager::OpenWebAppView(const std::string& url) { OpenChecked("openWebAppView", url, false); }

void AndroidManager::ShowIntroVideo() {
    // With a bridge the end is posted as the plug-in's own message; without one nothing could
    // carry it, so the event is run directly in the next frame.
    if (_utilInstance == nullptr) {
        LogError("_utilInstance is Null");
        // The logo scene waits for this message; without a player it must still come.
        if (bridge_ != nullptr)
            bridge_->Post("OnIntroVideoFinished", "");
        else
            FinishIntroVideoNextFrame();
        return;
    }
    CallUtil("showIntroVideo");
}

void AndroidManager::GdprSetting() { CallAdmob("gdprSetting"); }

bool AndroidManager::IsGdprSettingRequired() {
    // CallAs is made on bridge_ itself, so both pointers have to be tested here, unlike in the
    // methods that use CallAdmob.
    if (bridge_ == nullptr || _admobManagerInstance == nullptr) return false;
    return bridge_->CallAs<bool>(_admobManagerInstance, "isGdprSettingRequired", {}, false);
}

std::string AndroidManager::GetCountry() {
    LogInfo("GetCountry() Call native android-method getContury");
    // The same text is used when Util is missing and as the fallback of the call, so callers
    // cannot tell the two apart.
    if (bridge_ == nullptr || _utilInstance == nullptr) return "AOS";
    return bridge_->CallAs<std::string>(_utilInstance, "getContury", {}, "AOS");
}

void AndroidManager::ShowCompanyPage() {
    LogInfo("ShowCompanyPage() Call native android-method showCompanyPage");
    CallUtil("showCompanyPage");
}

// Calls the same plug-in method name as the overload with an identifier, but with an empty
// argument list.
void AndroidManager::ShowAppPage() {
    LogInfo("ShowAppPage() Call native android-method showAppPage");
    CallUtil("showAppPage");
}

bool AndroidManager::IsWifiConnected() {
    LogInfo("IsWifiConnected() Call native android-method isWifiConnected");
    // False also covers a missing plug-in, so it does not prove that the phone is off Wi-Fi.
    if (bridge_ == nullptr || _utilInstance == nullptr) return false;
    return bridge_->CallAs<bool>(_utilInstance, "isWifiConnected", {}, false);
}

void AndroidManager::OpenSetting() {
    LogInfo("OpenSetting() Call native android-method openSetting");
    CallUtil("openSetting");
}

}  // namespace Norvu::Module::Native

/*
 * Handles messages from the Android side. OnMessage picks an action by method name, and the
 * helpers above it turn the text argument into state: the banner's pixel height, the consent flag,
 * or a stored callback to run. The ad initialisation message also sends calls the other way,
 * requesting a banner and then an interstitial through CallAdmob.
 */
#include <charconv>

#include "engine/core/log.h"
#include "services/native/android_manager.h"
#include "services/native/native_manager.h"

namespace Norvu::Module::Native {

using engine::LogInfo;

void AndroidManager::SetBannerHeight(const std::string& text) {
    LogInfo("BannerHeight() Called by native android");
    LogInfo("Banner Height : " + text);
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits in int32_t. "50" is stored; "50px" stops before
    // the end and "+50" does not parse, so both leave the previous height in place.
    if (text.empty() || error != std::errc() || at != end) {
        engine::LogWarning("native: banner height '" + text + "' is not a decimal integer; kept " +
                           std::to_string(_bannerPixelHeight));
        return;
    }
    _bannerPixelHeight = value;
}

void AndroidManager::OnInitAdmob() {
    // Cleared before the null check, so the flag drops even when there is no ad object to call.
    _isShowConsentForm = false;
    if (_admobManagerInstance == nullptr) return;
    const std::string banner = NativeManager::BannerUnitId();
    LogInfo("AddBannerAd() Call native android-method addBanner");
    LogInfo("banner unit id : " + banner);
    CallAdmob("addBanner", {banner});
    const std::string interstitial = NativeManager::InterstitialUnitId();
    LogInfo("LoadInterstitialAd() Call native android-method loadInterstitial : " + interstitial);
    CallAdmob("loadInterstitial", {interstitial});
}

void AndroidManager::ClosedInterstitial(const std::string& text) {
    LogInfo("ClosedInterstitial() Called by native android :" + text);
    if (!_interstitialAdClosed) {
        LogInfo("_interstitialAdClosed event null");
        return;
    }
    // Forgotten before it runs, so a callback that shows the next ad keeps its own.
    Callback closed = std::move(_interstitialAdClosed);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the null
    // check above relies on that.
    _interstitialAdClosed = nullptr;
    closed();
}

// Returns false only for an unknown method name. A known message returns true even when its
// argument was rejected, as with an unreadable banner height.
bool AndroidManager::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "ShowConsentForm") {
        _isShowConsentForm = true;
    } else if (method == "OnInitAdmob") {
        OnInitAdmob();
    } else if (method == "OnSuccessAddBanner") {
        LogInfo("OnSuccessAddBanner => bannerHeight : " + argument);
        SetBannerHeight(argument);
    } else if (method == "OnAdBannerOpen") {
        LogInfo("OnAdBannerOpen => bannerHeight : " + argument);
        SetBannerHeight(argument);
    } else if (method == "BannerHeight") {
        SetBannerHeight(argument);
    } else if (method == "OnFailedAddBanner") {
        LogInfo("OnFailedAddBanner => msg : " + argument);
        // A failed banner takes up no space, so an earlier height must not linger.
        _bannerPixelHeight = 0;
    } else if (method == "OnAdBannerClicked") {
        LogInfo("OnAdBannerClicked => msg : " + argument);
    } else if (method == "OnAdBannerClosed") {
        LogInfo("OnAdBannerClosed => msg : " + argument);
    } else if (method == "OpenInterstitial") {
        LogInfo("OpenInterstitial() Called by native android :" + argument);
    } else if (method == "ClosedInterstitial") {
        ClosedInterstitial(argument);
    } else if (method == "OnIntroVideoFinished") {
        introVideoEvent.Invoke();
    } else {
        return false;
    }
    return true;
}

}  // namespace Norvu::Module::Native

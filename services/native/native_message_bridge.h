#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Norvu::Module::Native {

/// Everything the app asks of the phone's native plug-in. Links handed to the viewers pass the
/// engine's safe URL check first; a refused link is logged and nothing opens.
class INativeMessageBridge {
public:
    using Callback = std::function<void()>;

    virtual ~INativeMessageBridge() = default;

    /// Opens the store page of another of the maker's apps.
    virtual void MoreApp(const std::string& identifier) = 0;
    /// Opens the store page of the app with that identifier.
    virtual void ShowAppPage(const std::string& identifier) = 0;
    /// "on" shows the banner, "off" hides it; any other text does nothing.
    virtual void BannerAd(const std::string& action) = 0;
    /// "on" shows a full-screen ad and remembers `onClosed` until it closes.
    virtual void InterstitialAd(const std::string& action, Callback onClosed) = 0;
    /// The banner's height in world units under the main camera.
    virtual float GetBannerHeight() = 0;
    /// The banner's height in world units for a view `unitHeight` half-units high on a screen of
    /// `screenHeight` pixels.
    virtual float GetBannerHeight(float unitHeight, float screenHeight) = 0;
    virtual void OpenWebView(const std::string& url) = 0;
    /// Schedules a local notification (sent as PushData JSON).
    virtual void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents,
                              float duration, float renewTime, bool isTest) = 0;
    /// The app's version code; 0 without the plug-in.
    virtual int32_t GetVersionCode() = 0;
    virtual void ShowYoutube(const std::string& url) = 0;
    virtual void OpenWebAppView(const std::string& url) = 0;
    /// Plays the intro video; its end arrives as the message "OnIntroVideoFinished".
    virtual void ShowIntroVideo() = 0;
    /// The plug-in is showing the consent form.
    virtual bool IsShowConsentForm() = 0;
    /// Opens the advertising-consent settings.
    virtual void GdprSetting() = 0;
    virtual bool IsGdprSettingRequired() = 0;
};

}  // namespace Norvu::Module::Native

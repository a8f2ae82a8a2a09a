#pragma once

#include <cstdint>
#include <string>

#include "services/native/native_event.h"
#include "services/native/native_message_bridge.h"

namespace Norvu::Module::Native {

/// Answers the bridge by logging, for runs without the plug-in. Links go to the system's opener
/// after the safe URL check.
class DummyNativeManager final : public NativeEvent, public INativeMessageBridge {
public:
    /// Scene data: what both GetBannerHeight answer, unscaled.
    int32_t _bannerPixelHeight = 0;

    void MoreApp(const std::string& identifier) override;
    void ShowAppPage(const std::string& identifier) override;
    void BannerAd(const std::string& action) override;
    /// Runs `onClosed` at once, whatever the action.
    void InterstitialAd(const std::string& action, Callback onClosed) override;
    float GetBannerHeight() override { return static_cast<float>(_bannerPixelHeight); }
    float GetBannerHeight(float, float) override { return static_cast<float>(_bannerPixelHeight); }
    void OpenWebView(const std::string& url) override;
    void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                      float renewTime, bool isTest) override;
    int32_t GetVersionCode() override { return 0; }
    void ShowYoutube(const std::string& url) override;
    void OpenWebAppView(const std::string& url) override;
    /// There is no video: the intro listeners run in the next frame.
    void ShowIntroVideo() override;
    bool IsShowConsentForm() override { return false; }
    void GdprSetting() override {}
    bool IsGdprSettingRequired() override { return false; }

    void PopupApp(const std::string& appId);

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Native

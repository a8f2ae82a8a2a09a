#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/host/native_value.h"
#include "services/native/native_event.h"
#include "services/native/native_message_bridge.h"

namespace engine {
class NativeBridge;
}

namespace Norvu::Module::Native {

/// The bridge to the Android plug-in: calls the singletons "com.norvu.plugin.Util" and
/// "com.norvu.plugin.AdmobManager" by method name through the engine's native bridge and takes
/// the plug-in's answers as messages to its object "AndroidManager". A missing plug-in class (or
/// no engine bridge at all) leaves that instance missing; calls then do what the missing case says.
class AndroidManager final : public NativeEvent, public INativeMessageBridge {
public:
    void MoreApp(const std::string& identifier) override;
    void ShowAppPage(const std::string& identifier) override;
    void BannerAd(const std::string& action) override;
    void InterstitialAd(const std::string& action, Callback onClosed) override;
    float GetBannerHeight() override;
    float GetBannerHeight(float unitHeight, float screenHeight) override;
    void OpenWebView(const std::string& url) override;
    void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                      float renewTime, bool isTest) override;
    int32_t GetVersionCode() override;
    void ShowYoutube(const std::string& url) override;
    void OpenWebAppView(const std::string& url) override;
    /// Without Util the end message is still delivered, in the next frame.
    void ShowIntroVideo() override;
    bool IsShowConsentForm() override { return _isShowConsentForm; }
    void GdprSetting() override;
    bool IsGdprSettingRequired() override;

    // Outside the interface; no caller in the product.
    /// Util "getContury"; "AOS" without Util.
    std::string GetCountry();
    void ShowCompanyPage();
    void ShowAppPage();
    bool IsWifiConnected();
    void OpenSetting();

    /// The banner height last reported, in screen pixels.
    int32_t BannerPixelHeight() const { return _bannerPixelHeight; }
    bool HasUtil() const { return _utilInstance != nullptr; }
    bool HasAdmobManager() const { return _admobManagerInstance != nullptr; }

protected:
    void OnCreate() override;
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    engine::NativeValue CallUtil(std::string_view method, std::initializer_list<engine::NativeValue> args = {});
    engine::NativeValue CallAdmob(std::string_view method, std::initializer_list<engine::NativeValue> args = {});
    /// Hands `url` to Util `method` when it passes the safe URL check.
    void OpenChecked(std::string_view method, const std::string& url, bool logMissingUtil);
    void SetBannerHeight(const std::string& text);
    void OnInitAdmob();
    void ClosedInterstitial(const std::string& text);

    engine::NativeBridge* bridge_ = nullptr;
    int32_t _bannerPixelHeight = 0;
    engine::NativeRef _mainActivity;
    engine::NativeRef _utilInstance;
    engine::NativeRef _admobManagerInstance;
    Callback _interstitialAdClosed;
    bool _isShowConsentForm = false;
};

}  // namespace Norvu::Module::Native

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/native_value.h"

namespace engine {

class Engine;

/// Opens a link with the system's handler; false when it was refused or could not start.
using UrlOpener = std::function<bool(std::string_view url)>;

/// How the desktop stand-in of the plug-in answers. Times are unscaled seconds.
struct DesktopHostSettings {
    int versionCode = 1;                  ///< Util "getVersion"
    std::string country = "US";           ///< Util "getContury"
    bool wifiConnected = true;            ///< Util "isWifiConnected"
    std::string appIdentifier = "com.norvu.lumeko";  ///< Util "showAppPage" without an identifier
    double introVideoSeconds = 3;         ///< the stand-in video's length before "OnIntroVideoFinished"
    bool consentRequired = false;         ///< AdmobManager "init" shows the consent form first
    double consentSeconds = 1;            ///< how long the form stays before "OnInitAdmob"
    bool gdprSettingRequired = false;     ///< AdmobManager "isGdprSettingRequired"
    int bannerPixelHeight = 150;          ///< reported by "OnSuccessAddBanner" and "OnAdBannerOpen"
    bool bannerFails = false;             ///< "addBanner" answers "OnFailedAddBanner" instead
    double interstitialSeconds = 1;       ///< between "OpenInterstitial" and "ClosedInterstitial"
    std::string storePageFormat = "market://details?id={id}";  ///< a store page; {id} is the app
    std::string companyPageUrl = "https://www.norvu.com/";     ///< Util "showCompanyPage"
    /// Local notifications are kept in <folder>/local_notifications.json. Empty: the persistent
    /// folder of the engine's Application service (nothing is written when there is none).
    std::filesystem::path persistentFolder;
};

/// The plug-in's part played on a desktop: both classes with every method the game calls.
/// Links go through `opener` (empty: the engine's Application service's safe OpenUrl).
class DesktopHost final : public NativeHost {
public:
    DesktopHost(Engine& engine, DesktopHostSettings settings = {}, UrlOpener opener = {});
    ~DesktopHost() override;

    NativeClass* FindClass(std::string_view className) override;
    NativeRef CurrentActivity() override { return activity_; }
    void Attach(NativeMessagePoster& poster) override { poster_ = &poster; }

    /// Every plug-in call received, as "Util.openWebView(\"https://...\")", in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    /// Every link handed to the opener, whether it opened or not.
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    /// The local notifications file (empty path when there is no persistent folder).
    std::filesystem::path NotificationsFile() const;

private:
    void DefineUtil();
    void DefineAdmob();
    void Record(std::string_view className, std::string_view method, std::span<const NativeValue> args);
    void Post(std::string method, std::string argument, double delay);
    bool Open(const std::string& url);
    void SaveLocalPush(const std::string& json);

    Engine& engine_;
    DesktopHostSettings settings_;
    UrlOpener opener_;
    NativeMessagePoster* poster_ = nullptr;
    NativeRef activity_;
    std::map<std::string, std::unique_ptr<NativeClass>, std::less<>> classes_;
    std::vector<std::string> calls_;
    std::vector<std::string> urls_;
};

}  // namespace engine

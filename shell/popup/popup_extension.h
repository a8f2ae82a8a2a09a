#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "shell/popup/define.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// The popup factory: each Create...OrNull opens one kind through PopupManager::CreatePopup (no
/// creation callback), fills it and returns it; null, with nothing filled, when the kind cannot
/// be opened. No factory closes its popup after a button or hides the exit button: a callback
/// that should close the popup calls PopupManager::DestroyPopup itself.
///
/// The factories of the kinds with their own filling operations (advertisement, review star and
/// input, child lock, settings) are defined with those kinds, in their source files.
class PopupExtension {
public:
    static constexpr std::string_view WARNING_TRIANGLE_PATH = "PopupResources/Icon/warning_triangle";
    static constexpr std::string_view WARNING_CIRCLE_PATH = "PopupResources/Icon/warning_circle";
    static constexpr std::string_view STAR_EMPTY_PATH = "PopupResources/Icon/star_empty";
    static constexpr std::string_view STAR_COLOR_PATH = "PopupResources/Icon/star_color";
    static constexpr std::string_view KIDSLOCK_CIRCLE_BLUE_PATH = "PopupResources/Icon/kidslock_circle_blue";
    static constexpr std::string_view KIDSLOCK_CIRCLE_GREEN_PATH = "PopupResources/Icon/kidslock_circle_green";
    static constexpr std::string_view KIDSLOCK_CIRCLE_YELLOW_PATH = "PopupResources/Icon/kidslock_circle_yellow";
    static constexpr std::string_view WIFI_PATH = "PopupResources/Icon/wifi";
    static constexpr std::string_view SETTING_LIKE_PATH = "PopupResources/Icon/setting_like";
    static constexpr std::string_view SETTING_PRIVACY_PATH = "PopupResources/Icon/setting_privacy";
    static constexpr std::string_view QUIT_PATH = "PopupResources/Icon/quit_tami";

    /// Loads the icons (generated stand-ins where a picture is missing).
    explicit PopupExtension(engine::Engine& engine);

    // The icons, as loaded at construction.
    engine::Sprite warningTriangleSprite;
    engine::Sprite warningCircleSprite;
    engine::Sprite starEmptySprite;
    engine::Sprite starColorSprite;
    engine::Sprite kidslockCircleBlueSprite;
    engine::Sprite kidslockCircleGreenSprite;
    engine::Sprite kidslockCircleYellowSprite;
    engine::Sprite wifiSprite;
    engine::Sprite settingLikeSprite;
    engine::Sprite settingPrivacySprite;
    engine::Sprite quitSprite;

    /// Exception with the wifi icon.
    PopupBase* CreateInternetExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                             PopupCallback buttonCallback, int track = -1, bool canRewind = false);
    /// Exception with the warning-circle icon.
    PopupBase* CreateRPCExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                        PopupCallback buttonCallback, int track = -1, bool canRewind = false);
    /// Exception with the warning-circle icon.
    PopupBase* CreateServiceExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                            PopupCallback buttonCallback, int track = -1, bool canRewind = false);
    /// SimpleOneButton: title, button label, button callback.
    PopupBase* CreateNotificationOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                        PopupCallback buttonCallback, int track = -1, bool canRewind = false);
    /// SimpleOneButton, filled as CreateNotificationOrNull.
    PopupBase* CreateAppExitOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                   PopupCallback buttonCallback, int track = -1, bool canRewind = false);
    /// Advertisement: title (SetPopUpTitle), picture, button label, button callback.
    PopupBase* CreateAdvertisementOrNull(const engine::Sprite& advertisementSprite, const std::string& popupTitle,
                                         const std::string& buttonTextContents, PopupCallback buttonCallback,
                                         int track = -1, bool canRewind = false);
    /// Affiliate: picture, button label, button callback.
    PopupBase* CreateAffiliateOrNull(const engine::Sprite& affiliateSprite, const std::string& buttonTextContents,
                                     PopupCallback buttonCallback, int track = -1, bool canRewind = false);
    /// ReviewStar: title, coloured and empty star icons, star callback (0-based index).
    PopupBase* CreateReviewStarOrNull(const std::string& titleTextContents, std::function<void(int)> starCallback,
                                      int track = -1, bool canRewind = false);
    /// ReviewInput: title, send label, placeholder, send callback.
    PopupBase* CreateReviewInputOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                       const std::string& placeholderTextContents, PopupCallback buttonCallback,
                                       int track = -1, bool canRewind = false);
    /// Kidslock: question and colour names, the three circle icons, success callback.
    PopupBase* CreateKidslockOrNull(const std::string& titleTextContents, const std::string& yellow,
                                    const std::string& green, const std::string& blue, PopupCallback successCallback,
                                    int track = -1, bool canRewind = false);
    /// Setting: buttons 2 to 4 (rate, privacy, consent settings) with labels and callbacks, and
    /// the like and privacy icons.
    PopupBase* CreateSettingOrNull(const std::string& likeButtonTextContents, const std::string& privacyTextContents,
                                   const std::string& gdprSettingText, PopupCallback likeButtonCallback,
                                   PopupCallback privacyButtonCallback, PopupCallback gdprSettingButtonCallback,
                                   int track = -1, bool canRewind = false);
    /// Home: quit icon, title, subtitle, button label, button callback.
    PopupBase* CreateHomeOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                const std::string& buttonTextContents, PopupCallback buttonCallback, int track = -1,
                                bool canRewind = false);
    /// PrivacyPolicy: rich-text title and body (links), button label, button callback.
    PopupBase* CreatePrivacyPolicyOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                         const std::string& buttonTextContents, PopupCallback buttonCallback,
                                         int track = -1, bool canRewind = false);

private:
    PopupBase* CreateException(const engine::Sprite& icon, const std::string& title, const std::string& button,
                               PopupCallback callback, int track, bool canRewind);
    PopupBase* CreateSimpleOneButton(const std::string& title, const std::string& button, PopupCallback callback,
                                     int track, bool canRewind);
};

}  // namespace Norvu::Module::Popup

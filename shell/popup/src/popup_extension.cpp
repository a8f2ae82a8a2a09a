/*
 * Opens popups that are already filled in, and keeps the sprites they use. Each Create method asks
 * PopupManager for one kind of popup, then sets its texts, picture and first button through the
 * PopupBase setters. The manager gets no creation callback, so the filling happens here, after the
 * popup is on the stack but before the caller receives it. A nullptr from the manager is passed
 * on, so callers must test the result before using it.
 */
#include "shell/popup/popup_extension.h"

#include <utility>

#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_pictures.h"

namespace Norvu::Module::Popup {

// The pictures are loaded here, each at a fixed pixel size, and then reused by every popup that
// needs them. PopupManager::Extension() delays this construction until the first request, so the
// loading cost falls on that call.
PopupExtension::PopupExtension(engine::Engine& engine)
    : warningTriangleSprite(LoadPicture(engine, WARNING_TRIANGLE_PATH, kIconSize)),
      warningCircleSprite(LoadPicture(engine, WARNING_CIRCLE_PATH, kIconSize)),
      starEmptySprite(LoadPicture(engine, STAR_EMPTY_PATH, kStarSize)),
      starColorSprite(LoadPicture(engine, STAR_COLOR_PATH, kStarSize)),
      kidslockCircleBlueSprite(LoadPicture(engine, KIDSLOCK_CIRCLE_BLUE_PATH, kCircleSize)),
      kidslockCircleGreenSprite(LoadPicture(engine, KIDSLOCK_CIRCLE_GREEN_PATH, kCircleSize)),
      kidslockCircleYellowSprite(LoadPicture(engine, KIDSLOCK_CIRCLE_YELLOW_PATH, kCircleSize)),
      wifiSprite(LoadPicture(engine, WIFI_PATH, kIconSize)),
      settingLikeSprite(LoadPicture(engine, SETTING_LIKE_PATH, kSettingIconSize)),
      settingPrivacySprite(LoadPicture(engine, SETTING_PRIVACY_PATH, kSettingIconSize)),
      quitSprite(LoadPicture(engine, QUIT_PATH, kQuitSize)) {}

// Shared path of the three exception popups, which differ in their icon alone. The track and
// canRewind values go straight to the manager: with track 2, for example, a popup on top of the
// stack that is also on track 2 is hidden under this one, while track -1 hides nothing.
PopupBase* PopupExtension::CreateException(const engine::Sprite& icon, const std::string& title,
                                           const std::string& button, PopupCallback callback, int track,
                                           bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::Exception, {}, track, canRewind);
    // With no callback that could close the popup early, nullptr here means that the template gave
    // no object with a PopupBase. Nothing was pushed on the stack, so there is nothing to undo.
    if (popup == nullptr) return nullptr;
    popup->SetSprite(icon);
    popup->SetTitleText(title);
    popup->SetButton1Text(button);
    // The callback is handed over last and moved, so it must not be used after this line.
    popup->AddListenerButton1(std::move(callback));
    return popup;
}

// Shared path of the notification and app exit popups. It works as CreateException does but sets
// no picture, so the title and one button are the whole content.
PopupBase* PopupExtension::CreateSimpleOneButton(const std::string& title, const std::string& button,
                                                 PopupCallback callback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::SimpleOneButton, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    popup->SetTitleText(title);
    popup->SetButton1Text(button);
    popup->AddListenerButton1(std::move(callback));
    return popup;
}

PopupBase* PopupExtension::CreateInternetExceptionOrNull(const std::string& titleTextContents,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, int track, bool canRewind) {
    return CreateException(wifiSprite, titleTextContents, buttonTextContents, std::move(buttonCallback), track,
                           canRewind);
}

// Uses the same icon and path as CreateServiceExceptionOrNull, so with equal texts the two popups
// look alike; a change to the look of one alone needs its own sprite.
PopupBase* PopupExtension::CreateRPCExceptionOrNull(const std::string& titleTextContents,
                                                    const std::string& buttonTextContents,
                                                    PopupCallback buttonCallback, int track, bool canRewind) {
    return CreateException(warningCircleSprite, titleTextContents, buttonTextContents, std::move(buttonCallback),
                           track, canRewind);
}

PopupBase* PopupExtension::CreateServiceExceptionOrNull(const std::string& titleTextContents,
                                                        const std::string& buttonTextContents,
                                                        PopupCallback buttonCallback, int track, bool canRewind) {
    return CreateException(warningCircleSprite, titleTextContents, buttonTextContents, std::move(buttonCallback),
                           track, canRewind);
}

PopupBase* PopupExtension::CreateNotificationOrNull(const std::string& titleTextContents,
                                                    const std::string& buttonTextContents,
                                                    PopupCallback buttonCallback, int track, bool canRewind) {
    return CreateSimpleOneButton(titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

// Opens the same popup as CreateNotificationOrNull. Nothing here ends the app: whatever should
// happen on the button has to be in buttonCallback.
PopupBase* PopupExtension::CreateAppExitOrNull(const std::string& titleTextContents,
                                               const std::string& buttonTextContents, PopupCallback buttonCallback,
                                               int track, bool canRewind) {
    return CreateSimpleOneButton(titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

// The picture comes from the caller, not from the sprites loaded above, and no title is set, so
// the picture has to carry the message.
PopupBase* PopupExtension::CreateAffiliateOrNull(const engine::Sprite& affiliateSprite,
                                                 const std::string& buttonTextContents, PopupCallback buttonCallback,
                                                 int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::Affiliate, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    popup->SetSprite(affiliateSprite);
    popup->SetButton1Text(buttonTextContents);
    popup->AddListenerButton1(std::move(buttonCallback));
    return popup;
}

// Always shows quitSprite, and fills both the title and the subtitle. As in the other methods, the
// button's callback is the caller's, and nothing here adds a closing step to it.
PopupBase* PopupExtension::CreateHomeOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                            const std::string& buttonTextContents, PopupCallback buttonCallback,
                                            int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::Home, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    popup->SetSprite(quitSprite);
    popup->SetTitleText(titleTextContents);
    popup->SetSubTitleText(subTextContents);
    popup->SetButton1Text(buttonTextContents);
    popup->AddListenerButton1(std::move(buttonCallback));
    return popup;
}

// Sets two texts and a button but no picture, so any picture in this kind is the one its template
// brings.
PopupBase* PopupExtension::CreatePrivacyPolicyOrNull(const std::string& titleTextContents,
                                                     const std::string& subTextContents,
                                                     const std::string& buttonTextContents,
                                                     PopupCallback buttonCallback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::PrivacyPolicy, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    popup->SetTitleText(titleTextContents);
    popup->SetSubTitleText(subTextContents);
    popup->SetButton1Text(buttonTextContents);
    popup->AddListenerButton1(std::move(buttonCallback));
    return popup;
}

}  // namespace Norvu::Module::Popup

/*
 * Fills a popup with three captioned buttons, two pictures and an exit button, and sizes its
 * background to the button column. Every part is an optional reference: a setter whose part is
 * unset does nothing, so a layout may leave parts out. CreateSettingOrNull drives the setup: it
 * has the manager create the popup, passes captions and callbacks through the base class, then
 * hands over the sprites if the popup really is a Setting.
 */
#include "shell/popup/setting.h"

#include <utility>

#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup {
namespace {

void SetLabel(engine::Ref<engine::UiText>& label, const std::string& contents) {
    if (label) label->SetText(contents);
}

}  // namespace

// The base class sets itself up first; the background is then fitted to the column as it stands at
// creation.
void Setting::OnCreate() {
    PopupBase::OnCreate();
    ResetPadding();
}

void Setting::SetButton2Text(const std::string& contents) { SetLabel(likeText, contents); }
void Setting::SetButton3Text(const std::string& contents) { SetLabel(privacyText, contents); }
void Setting::SetButton4Text(const std::string& contents) { SetLabel(gdprSettingText, contents); }

// The callback is moved only when the button exists; otherwise it is dropped with the parameter.
// The other listener setters follow the same rule.
void Setting::AddListenerButton2(PopupCallback callback) {
    if (likeButton) BindPopupCallback(likeButton->onComplete, std::move(callback));
}
void Setting::AddListenerButton3(PopupCallback callback) {
    if (privacyButton) BindPopupCallback(privacyButton->onComplete, std::move(callback));
}
void Setting::AddListenerButton4(PopupCallback callback) {
    if (gdprSettingButton) BindPopupCallback(gdprSettingButton->onComplete, std::move(callback));
}
// CreateSettingOrNull does not bind this button; a caller that wants to handle it does so on the
// returned popup.
void Setting::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

void Setting::SetLikeSprite(const engine::Sprite& sprite) {
    if (likeImage) likeImage->SetSprite(sprite);
}

void Setting::SetPriavcySprite(const engine::Sprite& sprite) {
    if (privacyImage) privacyImage->SetSprite(sprite);
}

void Setting::GdprSettingButtonSetActive(bool enable) {
    if (GdprSettingButtonRoot) GdprSettingButtonRoot->SetActive(enable);
}

// Needs both parts, since the size is the column plus fixed margins: a column of 500 by 300 gives
// a background of 592 by 492.
void Setting::ResetPadding() {
    if (!backgroundImage || !buttonsRectTr) return;
    const engine::Vec2 column = Rects::SizeOf(buttonsRectTr.Get());
    Rects::SetSize(backgroundImage->Rect(), {column.x + 46 + 46, column.y + 104 + 88});
}

PopupBase* PopupExtension::CreateSettingOrNull(const std::string& likeButtonTextContents,
                                               const std::string& privacyTextContents,
                                               const std::string& gdprSettingText, PopupCallback likeButtonCallback,
                                               PopupCallback privacyButtonCallback,
                                               PopupCallback gdprSettingButtonCallback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::Setting, {}, track, canRewind);
    // Nothing was created, so the callbacks are discarded unused and the caller must handle the
    // null.
    if (popup == nullptr) return nullptr;
    popup->SetButton2Text(likeButtonTextContents);
    popup->SetButton3Text(privacyTextContents);
    popup->SetButton4Text(gdprSettingText);
    popup->AddListenerButton2(std::move(likeButtonCallback));
    popup->AddListenerButton3(std::move(privacyButtonCallback));
    popup->AddListenerButton4(std::move(gdprSettingButtonCallback));
    // The sprite setters are called on Setting itself, hence the cast. A popup of another type
    // keeps its captions and callbacks and is still returned.
    if (auto* setting = dynamic_cast<Setting*>(popup)) {
        setting->SetLikeSprite(settingLikeSprite);
        setting->SetPriavcySprite(settingPrivacySprite);
    }
    return popup;
}

}  // namespace Norvu::Module::Popup

/*
 * Fills and lays out a popup with one picture, a title, a labelled button and an exit button, and
 * holds the factory that opens it. The factory asks PopupManager for the popup and only then
 * passes in the content. The text and listener setters skip a widget that is absent.
 */
#include "shell/popup/advertisement.h"

#include "shell/popup/src/popup_rects.h"

#include <utility>

#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_layout.h"

namespace Norvu::Module::Popup {

void Advertisement::OnCreate() {
    PopupBase::OnCreate();
    ResetPadding();
}

void Advertisement::SetPopUpTitle(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void Advertisement::SetSprite(const engine::Sprite& sprite) { Layout::SetPicture(advertisementImage.Get(), sprite); }

void Advertisement::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void Advertisement::AddListenerButton1(PopupCallback callback) {
    if (confirmButton) BindPopupCallback(confirmButton->onComplete, std::move(callback));
}

void Advertisement::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

// Text may be as wide as the picture less 80, so a 600-wide picture gives 520; at 160 or below, or
// with no picture, the base class limit applies.
float Advertisement::MaxTextWidth() const {
    const float picture = advertisementImage ? Rects::SizeOf(advertisementImage.Get()).x : 0;
    return picture > 160 ? picture - 80 : PopupBase::MaxTextWidth();
}

void Advertisement::ResetPadding() {
    Layout::LayOutPictureButton(advertisementImage.Get(), confirmButton.Get(), confirmText.Get());
}

PopupBase* PopupExtension::CreateAdvertisementOrNull(const engine::Sprite& advertisementSprite,
                                                     const std::string& popupTitle,
                                                     const std::string& buttonTextContents,
                                                     PopupCallback buttonCallback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::Advertisement, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    // SetPopUpTitle is reached through the concrete type, while the other content goes through
    // PopupBase; a popup of another type just gets no title.
    if (auto* advertisement = dynamic_cast<Advertisement*>(popup)) advertisement->SetPopUpTitle(popupTitle);
    popup->SetSprite(advertisementSprite);
    popup->SetButton1Text(buttonTextContents);
    popup->AddListenerButton1(std::move(buttonCallback));
    return popup;
}

}  // namespace Norvu::Module::Popup

/*
 * Fills and lays out a popup made of a picture and one labelled button. The text and listener
 * setters skip absent widgets, both buttons report on their complete event, and the layout is left
 * to the helper that takes picture, button and label together.
 */
#include "shell/popup/affiliate.h"

#include <utility>

#include "shell/popup/src/popup_layout.h"

namespace Norvu::Module::Popup {

void Affiliate::OnCreate() {
    PopupBase::OnCreate();
    ResetPadding();
}

void Affiliate::SetSprite(const engine::Sprite& sprite) { Layout::SetPicture(affiliateImage.Get(), sprite); }

void Affiliate::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void Affiliate::AddListenerButton1(PopupCallback callback) {
    if (confirmButton) BindPopupCallback(confirmButton->onComplete, std::move(callback));
}

void Affiliate::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

void Affiliate::ResetPadding() { Layout::LayOutPictureButton(affiliateImage.Get(), confirmButton.Get(), confirmText.Get()); }

}  // namespace Norvu::Module::Popup

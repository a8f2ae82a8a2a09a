/*
 * Passes texts and callbacks to the privacy popup's widgets, skipping a widget that is not set.
 */
#include "shell/popup/privacy_policy.h"

#include <utility>

#include "engine/core/object.h"
#include "framework/text/text_hyper_link.h"

namespace Norvu::Module::Popup {

void PrivacyPolicy::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void PrivacyPolicy::SetSubTitleText(const std::string& contents) {
    if (!subTitleText) return;
    // The template puts a link component on the sub-title, so the text normally goes through
    // SetMessage and this method returns. Without that component the label takes the text itself
    // and is laid out at once.
    if (auto* links = subTitleText->Owner().GetComponent<Text::TextHyperLink>()) {
        links->SetMessage(contents);
        return;
    }
    subTitleText->SetText(contents);
    (void)subTitleText->Layout();
}

void PrivacyPolicy::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void PrivacyPolicy::AddListenerButton1(PopupCallback callback) {
    if (confirmButton) BindPopupCallback(confirmButton->onComplete, std::move(callback));
}

void PrivacyPolicy::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

}  // namespace Norvu::Module::Popup

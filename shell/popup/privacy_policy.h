#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// The consent request: a rich-text title and body whose links open in the in-app web view, and
/// one button. Its layout is fixed by the template.
class PrivacyPolicy : public PopupBase {
public:
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::UiText> subTitleText;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void SetTitleText(const std::string& contents) override;
    /// The body, laid out at once so its links can be tapped in this frame.
    void SetSubTitleText(const std::string& contents) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
};

}  // namespace Norvu::Module::Popup

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// A title and one button: notices and the exit confirmation. The frame stays 260 wider than
/// the title, the button 160 wider than its label and 53 above the frame's lower edge.
class SimpleOneButton : public PopupBase {
public:
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void SetTitleText(const std::string& contents) override;
    void SetButton1Text(const std::string& contents) override;
    /// `callback` on the confirm button's complete event.
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    void ResetPadding() override;

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Popup

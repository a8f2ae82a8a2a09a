#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// An icon, a title, a subtitle `textInterval` under it and one button.
class Home : public PopupBase {
public:
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiImage> titleImage;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::UiText> subTitleText;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;
    /// Vertical gap between title and subtitle.
    float textInterval = 12;

    void SetTitleText(const std::string& contents) override;
    void SetSubTitleText(const std::string& contents) override;
    /// The icon, then resized to the sprite's own size.
    void SetSprite(const engine::Sprite& sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    /// Frame := (title width + 260, textInterval + icon + 204 + title + subtitle + button heights);
    /// icon 67 below the top, title under the icon, subtitle textInterval under the title, the
    /// button 160 wider than its label with its lower edge 53 above the frame's.
    void ResetPadding() override;

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Popup

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// An icon, a title and one button: the start-up errors. Laid out from its first frame on.
class Exception : public PopupBase {
public:
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiImage> titleImage;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void SetTitleText(const std::string& contents) override;
    /// The icon, then sized to the sprite's own pixels.
    void SetSprite(const engine::Sprite& sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    void ResetPadding() override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::RectTransform> titleImageRect_;
    engine::Ref<engine::RectTransform> titleTextRect_;
    engine::Ref<engine::RectTransform> buttonImageRect_;
};

}  // namespace Norvu::Module::Popup

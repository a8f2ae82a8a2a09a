#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// An event picture with one button under it (the service's affiliate events).
class Affiliate : public PopupBase {
public:
    engine::Ref<engine::UiImage> affiliateImage;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    /// The picture, then resized to the sprite's own size.
    void SetSprite(const engine::Sprite& sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    /// The same layout as the advertisement's.
    void ResetPadding() override;

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Popup

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// A promotion picture with a title and one button under it: another of the maker's apps.
/// The title is set only through SetPopUpTitle; SetTitleText keeps the base warning.
class Advertisement : public PopupBase {
public:
    engine::Ref<engine::UiImage> advertisementImage;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void SetPopUpTitle(const std::string& contents);
    /// The picture, then resized to the sprite's own size.
    void SetSprite(const engine::Sprite& sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    /// The button 160 wider than its label, its upper edge 20 into the picture's lower edge.
    void ResetPadding() override;
    /// The title runs over the picture: it wraps 40 inside the picture's sides.
    float MaxTextWidth() const override;

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Popup

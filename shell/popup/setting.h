#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// The settings popup: a column of labelled icon buttons (rate the app, privacy policy, consent
/// settings) in a frame that follows the column. Buttons 2, 3 and 4 are rate, privacy, consent.
class Setting : public PopupBase {
public:
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiImage> likeImage;
    engine::Ref<engine::UiImage> privacyImage;
    engine::Ref<engine::UiText> likeText;
    engine::Ref<engine::UiText> privacyText;
    engine::Ref<engine::UiText> gdprSettingText;
    engine::Ref<Core::CustomUIButton> likeButton;
    engine::Ref<Core::CustomUIButton> privacyButton;
    engine::Ref<Core::CustomUIButton> gdprSettingButton;
    engine::Ref<engine::Object> GdprSettingButtonRoot;
    engine::Ref<engine::RectTransform> buttonsRectTr;

    void SetButton2Text(const std::string& contents) override;
    void SetButton3Text(const std::string& contents) override;
    void SetButton4Text(const std::string& contents) override;
    void AddListenerButton2(PopupCallback callback) override;
    void AddListenerButton3(PopupCallback callback) override;
    void AddListenerButton4(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    void SetLikeSprite(const engine::Sprite& sprite);
    void SetPriavcySprite(const engine::Sprite& sprite);
    /// Shows or hides the consent-settings entry; the frame follows on the next layout pass.
    void GdprSettingButtonSetActive(bool enable);
    /// Frame := (column width + 46 + 46, column height + 104 + 88); nothing moves.
    void ResetPadding() override;

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Popup

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// A title, a multi-line field with a live "{0}/{1}" counter (at most 5 lines) and a send
/// button that is enabled only while the field holds more than blanks. Send copies the field's
/// text into inputedText and reports the popup; the caller closes it.
class ReviewInput : public PopupBase {
public:
    /// The counter's maximum; the counter does not itself stop typing.
    const int LIMITED_INPUT_TEXT_LEN = 200;
    const int FORCE_NEWLINE_LIMIT = 5;

    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiImage> buttonImage;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::UiText> confirmText;
    engine::Ref<engine::UiText> textLimitText;
    engine::Ref<engine::UiText> placeholderText;
    engine::Sprite activeButtonSprite;
    engine::Sprite inactiveButtonSprite;
    engine::Ref<Core::CustomUIButton> confirmButton;
    engine::Ref<engine::InputField> contentsInput;

    void SetTitleText(const std::string& contents) override;
    void SetButton1Text(const std::string& contents) override;
    void SetPlaceholderText(const std::string& contents);
    void AddListenerButton1(PopupCallback callback) override;
    void SetExitButton(PopupCallback callback) override;
    /// Send button interactable or not, with its label colour and picture.
    void SetTouchableSendButton(bool enable);
    /// Send 160 wider than its label; frame := (field width + 120, button height + 162 + title
    /// height + field height); title 67 below the top, the field 20 under the title.
    void ResetPadding() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnValueChanged(const std::string& value);

    std::string previousText_;
};

}  // namespace Norvu::Module::Popup

/*
 * Runs the written-review popup: it limits the number of lines, shows the length, and lets the
 * send button be used only while the text is not blank. Edits arrive through the field's change
 * event, while the counter and button state are brought up to date every frame. On sending, the
 * text is copied to `inputedText` before the caller's callback runs. The factory method at the end
 * creates the popup and fills in its texts and callback.
 */
#include "shell/popup/review_input.h"

#include <utility>

#include "shell/popup/define.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_layout.h"
#include "shell/popup/src/popup_rects.h"
#include "shell/popup/src/popup_text.h"

namespace Norvu::Module::Popup {

void ReviewInput::OnCreate() {
    PopupBase::OnCreate();
    ResetPadding();
    if (contentsInput) {
        // The listener holds a Ref and tests it before use, so a change reported after the popup
        // is gone does nothing.
        engine::Ref<ReviewInput> self(this);
        contentsInput->OnValueChanged().AddListener([self](const std::string& value) {
            if (self) self->OnValueChanged(value);
        });
    }
}

void ReviewInput::OnStart() {
    PopupBase::OnStart();
    SetTouchableSendButton(false);
}

void ReviewInput::OnValueChanged(const std::string& value) {
    // The limit counts lines, not line feeds: "a\nb" is two lines. One edit may add several lines
    // at once, as a paste does, and is then undone as a whole.
    if (LineCount(value) > FORCE_NEWLINE_LIMIT) {
        // Undo the edit; the field reports the restored text again, which is then accepted.
        contentsInput->SetText(previousText_);
        return;
    }
    // The last accepted text, which the next rejected edit falls back to.
    previousText_ = value;
}

void ReviewInput::OnFrame() {
    PopupBase::OnFrame();
    if (!contentsInput) return;
    const std::string& text = contentsInput->GetText();
    if (textLimitText)
        textLimitText->SetText(FormatIndexed("{0}/{1}", {std::to_string(Utf16Length(text)), std::to_string(LIMITED_INPUT_TEXT_LEN)}));
    if (!confirmButton) return;
    // Spaces and line breaks alone do not enable sending. The button is touched only when its
    // state has to change, so colour and picture are not set again on each frame.
    const bool blank = IsBlank(text);
    if (blank && confirmButton->Interactouble) SetTouchableSendButton(false);
    else if (!blank && !confirmButton->Interactouble) SetTouchableSendButton(true);
}

void ReviewInput::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void ReviewInput::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void ReviewInput::SetPlaceholderText(const std::string& contents) {
    if (placeholderText) placeholderText->SetText(contents);
}

void ReviewInput::AddListenerButton1(PopupCallback callback) {
    if (!confirmButton || !callback) return;
    engine::Ref<ReviewInput> self(this);
    confirmButton->onComplete.AddListener([self, callback = std::move(callback)] {
        if (!self) return;
        // Stored before the callback, which receives only the popup and reads the text from there.
        self->inputedText = self->contentsInput ? self->contentsInput->GetText() : std::string();
        callback(self.Get());
    });
}

void ReviewInput::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

// Keeps the button's response, label colour and picture in step; changing `Interactouble` alone
// would leave the button looking wrong.
void ReviewInput::SetTouchableSendButton(bool enable) {
    if (confirmButton) confirmButton->Interactouble = enable;
    if (confirmText) confirmText->SetColor(enable ? Define::ACTIVE_TEXT_COLOR : Define::INACTIVE_TEXT_COLOR);
    if (buttonImage) buttonImage->SetSprite(enable ? activeButtonSprite : inactiveButtonSprite);
}

void ReviewInput::ResetPadding() {
    if (!backgroundImage || !titleText || !buttonImage || !contentsInput) return;
    engine::RectTransform* button = buttonImage->Rect();
    auto* field = contentsInput->Owner().GetComponent<engine::RectTransform>();
    // Has to come first: the fit can change the button's size, which the frame height below is
    // computed from.
    Layout::FitButtonToLabel(button, confirmText.Get());
    const engine::Vec2 fieldSize = Rects::SizeOf(field);
    const float titleHeight = Rects::SizeOf(titleText.Get()).y;
    // The 162 is 67 above the title, 20 between title and field, and 75 for the spaces around the
    // button. With a title 44 high, a field of 230 and a button of 88 the frame is 524 high, and
    // the field starts 131 below its top.
    const float frameHeight = Rects::SizeOf(button).y + 162 + titleHeight + fieldSize.y;
    Rects::SetSize(backgroundImage->Rect(), {fieldSize.x + 120, frameHeight});
    Rects::SetY(titleText->Rect(), -67);
    Rects::SetY(field, -67 - titleHeight - 20);
    Layout::PlaceButtonAtBottom(button, frameHeight);
}

PopupBase* PopupExtension::CreateReviewInputOrNull(const std::string& titleTextContents,
                                                   const std::string& buttonTextContents,
                                                   const std::string& placeholderTextContents,
                                                   PopupCallback buttonCallback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::ReviewInput, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    popup->SetTitleText(titleTextContents);
    popup->SetButton1Text(buttonTextContents);
    // The placeholder setter is called on the concrete type, hence the cast.
    if (auto* input = dynamic_cast<ReviewInput*>(popup)) input->SetPlaceholderText(placeholderTextContents);
    popup->AddListenerButton1(std::move(buttonCallback));
    return popup;
}

}  // namespace Norvu::Module::Popup

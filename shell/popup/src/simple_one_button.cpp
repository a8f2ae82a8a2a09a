/*
 * Passes a title, one button's caption and the click handlers to the popup's parts, skipping those
 * that are unset, and derives the frame from the measured texts.
 */
#include "shell/popup/simple_one_button.h"

#include <utility>

#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup {

void SimpleOneButton::OnCreate() {
    PopupBase::OnCreate();
    ResetPadding();
}

void SimpleOneButton::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void SimpleOneButton::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void SimpleOneButton::AddListenerButton1(PopupCallback callback) {
    if (confirmButton) BindPopupCallback(confirmButton->onComplete, std::move(callback));
}

void SimpleOneButton::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

// Works from the inside out: the caption sets the button's width, then title and button height set
// the frame, and the frame's height places the button. A 100 wide caption, a 400 by 50 title and a
// 90 high button give a 260 wide button and a 660 by 302 frame.
void SimpleOneButton::ResetPadding() {
    using namespace Rects;
    engine::RectTransform* button = ButtonRect(confirmButton.Get());
    SetWidth(button, SizeOf(confirmText.Get()).x + 160);
    const engine::Vec2 title = SizeOf(titleText.Get());
    const float buttonHeight = SizeOf(button).y;
    const engine::Vec2 frame{title.x + 260, buttonHeight + 162 + title.y};
    SetSize(backgroundImage ? backgroundImage->Rect() : nullptr, frame);
    SetY(titleText ? titleText->Rect() : nullptr, -67);
    SetY(button, BottomButtonY(frame.y, buttonHeight));
}

}  // namespace Norvu::Module::Popup

/*
 * Fits a popup's frame around an icon, a title and one button. OnCreate stores the rects that
 * ResetPadding later measures and moves, so it has to run first; the setters change only content
 * and the icon's size.
 */
#include "shell/popup/exception.h"

#include <utility>

#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup {

void Exception::OnCreate() {
    PopupBase::OnCreate();
    if (titleImage) titleImageRect_ = titleImage->Rect();
    if (titleText) titleTextRect_ = titleText->Rect();
    buttonImageRect_ = Rects::ButtonRect(confirmButton.Get());
}

void Exception::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void Exception::SetSprite(const engine::Sprite& sprite) {
    if (!titleImage) return;
    titleImage->SetSprite(sprite);
    // ResetPadding reads this size for the frame height and the title's offset.
    titleImage->SetNativeSize();
}

void Exception::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void Exception::AddListenerButton1(PopupCallback callback) {
    if (confirmButton) BindPopupCallback(confirmButton->onComplete, std::move(callback));
}

void Exception::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

void Exception::ResetPadding() {
    using namespace Rects;
    const engine::Vec2 title = SizeOf(titleTextRect_.Get());
    const float iconHeight = SizeOf(titleImageRect_.Get()).y;
    const float buttonHeight = SizeOf(buttonImageRect_.Get()).y;
    // With a 100-high icon, a 300 by 40 title and an 88-high button the frame is 560 by 432, and
    // the title sits at -209, which is 42 under the icon.
    const engine::Vec2 frame{title.x + 260, iconHeight + 204 + title.y + buttonHeight};
    SetSize(backgroundImage ? backgroundImage->Rect() : nullptr, frame);
    SetY(titleImageRect_.Get(), -67);
    SetY(titleTextRect_.Get(), -109 - iconHeight);
    SetWidth(buttonImageRect_.Get(), SizeOf(confirmText.Get()).x + 160);
    SetY(buttonImageRect_.Get(), BottomButtonY(frame.y, buttonHeight));
}

}  // namespace Norvu::Module::Popup

/*
 * Fills and lays out a popup with an icon, a title, a subtitle and one button. The text setters
 * only replace text; ResetPadding derives the frame and the positions from the measured sizes,
 * first from OnCreate.
 */
#include "shell/popup/home.h"

#include <utility>

#include "shell/popup/src/popup_layout.h"
#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup {

void Home::OnCreate() {
    PopupBase::OnCreate();
    ResetPadding();
}

void Home::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void Home::SetSubTitleText(const std::string& contents) {
    if (subTitleText) subTitleText->SetText(contents);
}

void Home::SetSprite(const engine::Sprite& sprite) {
    Layout::SetPicture(titleImage.Get(), sprite);
}

void Home::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}

void Home::AddListenerButton1(PopupCallback callback) {
    if (confirmButton) BindPopupCallback(confirmButton->onComplete, std::move(callback));
}

void Home::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

void Home::ResetPadding() {
    // If any of these four is missing, the whole layout stays as it was rather than half placed.
    if (!backgroundImage || !titleImage || !titleText || !subTitleText) return;
    engine::RectTransform* button = Rects::ButtonRect(confirmButton.Get());
    const float iconHeight = Rects::SizeOf(titleImage.Get()).y;
    const engine::Vec2 title = Rects::SizeOf(titleText.Get());
    const float subTitleHeight = Rects::SizeOf(subTitleText.Get()).y;
    // With interval 12, icon 180, title 40, subtitle 30 and button 88 the frame is 554 high; the
    // title goes to -289 and the subtitle to -341, one interval below the title's lower edge.
    const float frameHeight = textInterval + iconHeight + 204 + title.y + subTitleHeight + Rects::SizeOf(button).y;
    Rects::SetSize(backgroundImage->Rect(), {title.x + 260, frameHeight});
    Rects::SetY(titleImage->Rect(), -67);
    Rects::SetY(titleText->Rect(), -109 - iconHeight);
    Rects::SetY(subTitleText->Rect(), -109 - iconHeight - title.y - textInterval);
    Layout::FitButtonToLabel(button, confirmText.Get());
    Layout::PlaceButtonAtBottom(button, frameHeight);
}

}  // namespace Norvu::Module::Popup

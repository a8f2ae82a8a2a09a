/*
 * Applies the shared size and position steps to popup elements, reading sizes through Rects so
 * that fitted texts count at their preferred size.
 */
#include "shell/popup/src/popup_layout.h"

#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup::Layout {

void FitButtonToLabel(engine::RectTransform* button, const engine::UiText* label) {
    if (button != nullptr && label != nullptr) Rects::SetWidth(button, Rects::SizeOf(label).x + 160);
}

void PlaceButtonAtBottom(engine::RectTransform* button, float frameHeight) {
    Rects::SetY(button, Rects::BottomButtonY(frameHeight, Rects::SizeOf(button).y));
}

void LayOutPictureButton(const engine::UiImage* picture, const Core::CustomUIButton* button, const engine::UiText* label) {
    engine::RectTransform* buttonRect = Rects::ButtonRect(button);
    if (picture == nullptr || buttonRect == nullptr) return;
    FitButtonToLabel(buttonRect, label);
    // With a picture 400 high and a button 100 high, y is -(200 + 50 - 20) = -230, so the button's
    // top at -180 overlaps the picture's lower edge at -200.
    Rects::SetY(buttonRect, -(Rects::SizeOf(picture).y * 0.5f + Rects::SizeOf(buttonRect).y * 0.5f - 20));
}

void SetPicture(engine::UiImage* image, const engine::Sprite& sprite) {
    if (image == nullptr) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

}  // namespace Norvu::Module::Popup::Layout

#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"

// Layout steps the promotion, review, settings and other kinds share, over the rectangle steps of
// the message popups (popup_rects.h). Sizes are the elements' current sizes, positions anchored.
namespace Norvu::Module::Popup::Layout {

/// Button width := label width + 160, height unchanged.
void FitButtonToLabel(engine::RectTransform* button, const engine::UiText* label);
/// Button y := -(frame height / 2 - button height / 2 - 53): its lower edge 53 above the frame's.
void PlaceButtonAtBottom(engine::RectTransform* button, float frameHeight);
/// The promotion kinds' pass: FitButtonToLabel, then button y := -(picture height / 2 + button
/// height / 2 - 20), its upper edge 20 into the picture's lower edge; the frame stays.
void LayOutPictureButton(const engine::UiImage* picture, const Core::CustomUIButton* button, const engine::UiText* label);
/// Sets the picture's sprite and sizes the element to the sprite's pixels.
void SetPicture(engine::UiImage* image, const engine::Sprite& sprite);

}  // namespace Norvu::Module::Popup::Layout

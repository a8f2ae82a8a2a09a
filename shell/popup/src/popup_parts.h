#pragma once

#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/define.h"

// Building blocks of the popup kinds' templates: the frame, texts that size themselves to their
// words, labelled and picture buttons, the round exit button and pictures from data/.
namespace Norvu::Module::Popup::Parts {

inline constexpr engine::Color kFrameColor = Rgba(255, 249, 234, 255);
inline constexpr engine::Color kBorderColor = Rgba(214, 178, 128, 255);
inline constexpr engine::Color kButtonColor = Rgba(255, 206, 75, 255);
inline constexpr engine::Color kEntryColor = Rgba(255, 231, 167, 255);
inline constexpr const char* kFont = "NotoSans-Bold";
inline constexpr int kTitlePx = 34;

/// The popup's root element, centred.
engine::RectTransform& PopupRoot(engine::Object& root);
/// The frame ("Background", a border around its "Fill"), centred on the root; the popup's parts are its children, so parts
/// anchored to its top edge follow it when the layout pass resizes it. It takes hits, so a tap
/// on the frame does not reach the dim.
engine::UiImage& Frame(engine::Object& root, engine::Vec2 size);
/// Anchors `element` at its parent's top centre by its own top edge, at height `y` (negative: below).
void AnchorTop(engine::RectTransform& element, float y);
/// A centred text whose element takes the size of its words; its colour is the graphic's, so a
/// popup can recolour it.
engine::UiText& FittedText(engine::Object& parent, std::string name, std::string text, int sizePx,
                           engine::Color color = Define::ACTIVE_TEXT_COLOR);

struct LabelButton {
    Core::CustomUIButton* button = nullptr;
    engine::UiImage* image = nullptr;  ///< the button's picture, which the press scales
    engine::UiText* label = nullptr;   ///< null for a picture button
};
/// A button of `size` with a fitted label child ("Text"); the press scales its transform, so a
/// layout pass may resize it.
LabelButton MakeLabelButton(engine::Object& parent, std::string name, engine::Vec2 size, std::string label,
                            engine::Color color = kButtonColor);
/// A button showing the picture at `picturePath`, no label.
LabelButton MakePictureButton(engine::Object& parent, std::string name, engine::Vec2 size, std::string_view picturePath);
/// The round close button ("ExitButton") on the frame's upper-right corner, completed by the back
/// key while it shows; add it last so it draws and takes touches above the other parts.
Core::CustomUIButton& MakeExitButton(engine::UiImage& frame);
/// Gives an element of a layout group a fixed preferred size.
void PinSize(engine::Object& element, engine::Vec2 size);

}  // namespace Norvu::Module::Popup::Parts

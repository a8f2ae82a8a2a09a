#pragma once

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"

// Rectangle steps of the message popups' layout passes. Sizes in canvas units, positions anchored.
namespace Norvu::Module::Popup::Rects {

/// The element's size now: a self-fitting text's from its words, any other element's declared
/// size (so a size set earlier in the same pass counts at once). Zero for a missing element.
engine::Vec2 SizeOf(const engine::RectTransform* element);
engine::Vec2 SizeOf(const engine::Graphic* graphic);
/// Widest a popup's text may run before it wraps, in canvas units: a frame 260 wider still
/// fits the 1280-wide screen.
inline constexpr float kMaxTextWidth = 860;
/// Every self-fitting text under `root` wider than `maxWidth` on one line wraps at `maxWidth`
/// (and grows in height); one that fits stays on one line at its own width.
void WrapLongTexts(engine::Object& root, float maxWidth = kMaxTextWidth);
/// The picture the button scales (its frame), or null.
engine::RectTransform* ButtonRect(const Core::CustomUIButton* button);
void SetWidth(engine::RectTransform* element, float width);
void SetSize(engine::RectTransform* element, engine::Vec2 size);
void SetY(engine::RectTransform* element, float y);
/// The y that puts a button's lower edge 53 above the lower edge of a frame centred on the same anchor.
inline float BottomButtonY(float frameHeight, float buttonHeight) {
    return -(frameHeight * 0.5f - buttonHeight * 0.5f - 53.0f);
}

}  // namespace Norvu::Module::Popup::Rects

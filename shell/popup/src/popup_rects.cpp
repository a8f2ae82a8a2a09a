/*
 * Measures, wraps and moves popup elements for the layout passes. WrapLongTexts decides which
 * texts break into lines, and SizeOf then reports the size they will take, so wrapping should come
 * before measuring. The measuring and setting helpers accept null, giving a zero size or doing
 * nothing, so layouts can pass optional parts unchecked.
 */
#include "shell/popup/src/popup_rects.h"

#include "engine/core/object.h"
#include "engine/ui/layout.h"

#include <utility>

namespace Norvu::Module::Popup::Rects {

engine::Vec2 SizeOf(const engine::RectTransform* element) {
    if (element == nullptr) return {};
    const auto* fitter = element->Owner().GetComponent<engine::ContentSizeFitter>();
    // Only a text with a fitter is measured from its content; for everything else the declared
    // size counts.
    if (fitter == nullptr || element->Owner().GetComponent<engine::UiText>() == nullptr) return element->DeclaredSize();
    const engine::Vec2 declared = element->DeclaredSize();
    // The height at the width the text will have, so a wrapped text counts all its lines.
    const float width = fitter->fitWidth ? engine::PreferredSizeOf(*element, 0).x : declared.x;
    return {width, fitter->fitHeight ? engine::PreferredSizeOf(*element, width).y : declared.y};
}

void WrapLongTexts(engine::Object& root, float maxWidth) {
    for (engine::UiText* text : root.GetComponentsInChildren<engine::UiText>()) {
        const auto* fitter = text->Owner().GetComponent<engine::ContentSizeFitter>();
        if (fitter == nullptr || !fitter->fitWidth)
            continue;
        // With a limit of 500, a text 620 wide wraps and is capped at 500, while one 480 wide
        // stays on one line.
        const bool wrap = text->PreferredWidth() > maxWidth;
        auto* cap = text->Owner().GetComponent<engine::LayoutElement>();
        if (cap == nullptr && !wrap)
            continue;
        if (cap == nullptr)
            cap = &text->Owner().AddComponent<engine::LayoutElement>();
        // -1 lifts the cap again when a text that was once too long has become short.
        cap->preferredWidth = wrap ? maxWidth : -1;
        // The style is set only on a change, since popups can run this on every frame.
        if (text->Style().wrap != wrap) {
            engine::TextStyle style = text->Style();
            style.wrap = wrap;
            text->SetStyle(std::move(style));
        }
    }
}

engine::Vec2 SizeOf(const engine::Graphic* graphic) { return graphic != nullptr ? SizeOf(graphic->Rect()) : engine::Vec2{}; }

engine::RectTransform* ButtonRect(const Core::CustomUIButton* button) {
    if (button == nullptr) return nullptr;
    // The scale target comes first because it is the visible picture, which may sit on another
    // object than the button.
    if (button->scaleTarget) return button->scaleTarget->Rect();
    return button->Owner().GetComponent<engine::RectTransform>();
}

void SetWidth(engine::RectTransform* element, float width) {
    if (element != nullptr) element->SetSize({width, element->DeclaredSize().y});
}

void SetSize(engine::RectTransform* element, engine::Vec2 size) {
    if (element != nullptr) element->SetSize(size);
}

void SetY(engine::RectTransform* element, float y) {
    if (element != nullptr) element->SetAnchoredPosition({element->AnchoredPosition().x, y});
}

}  // namespace Norvu::Module::Popup::Rects

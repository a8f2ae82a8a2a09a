#include "shell/popup/src/popup_rects.h"

#include "engine/core/object.h"
#include "engine/ui/layout.h"

namespace Norvu::Module::Popup::Rects {

engine::Vec2 SizeOf(const engine::RectTransform* element) {
    if (element == nullptr) return {};
    const auto* fitter = element->Owner().GetComponent<engine::ContentSizeFitter>();
    if (fitter == nullptr || element->Owner().GetComponent<engine::UiText>() == nullptr) return element->DeclaredSize();
    const engine::Vec2 declared = element->DeclaredSize();
    const engine::Vec2 preferred = engine::PreferredSizeOf(*element, fitter->fitWidth ? 0.0f : declared.x);
    return {fitter->fitWidth ? preferred.x : declared.x, fitter->fitHeight ? preferred.y : declared.y};
}

engine::Vec2 SizeOf(const engine::Graphic* graphic) { return graphic != nullptr ? SizeOf(graphic->Rect()) : engine::Vec2{}; }

engine::RectTransform* ButtonRect(const Core::CustomUIButton* button) {
    if (button == nullptr) return nullptr;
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

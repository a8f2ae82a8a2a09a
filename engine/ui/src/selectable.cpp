/*
 * Keeps the state behind tappable controls: a tint for the interaction state, a click event,
 * toggles with optional grouping, and a slider. Pointer handlers update flags or values, then
 * refresh the visuals. Toggle and Slider route value changes through their Set, which raises the
 * event last and only on a change. A toggle and its group call each other, so the order of steps
 * inside Toggle::Set matters.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // A control disabled in mid-press would otherwise come back tinted as pressed.
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableOf(Owner()); }

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.Get();
    if (g == nullptr) return;
    if (!IsInteractable()) g->SetStateTint(colors_.disabled);
    else if (pressed_) g->SetStateTint(colors_.pressed);
    else if (hovered_) g->SetStateTint(colors_.highlighted);
    else g->SetStateTint(colors_.normal);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Iterates a copy because SetIsOn runs listeners, which may add or remove toggles in toggles_
    // meanwhile.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* other = t.Get(); other && other != &toggle && other->IsOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group != nullptr) {
        group->Register(*this);
        // Joining while on switches the group's other toggles off; joining while off changes none
        // of them.
        if (isOn_) group->TurnedOn(*this);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) g->SetVisible(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The group keeps one toggle on unless it allows none.
    ToggleGroup* group = group_.Get();
    // Switching off the last lit toggle is refused silently, with no state change and no event.
    if (!on && group != nullptr && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) return;
    isOn_ = on;
    ShowCheck();
    // isOn_ must already be true here. In a group that keeps one on, lighting B makes TurnedOn ask
    // A to go off, and A agrees only because AnyOtherOn finds B. A's event comes before B's, and
    // is raised even if B was set without notify.
    if (on && group != nullptr) group->TurnedOn(*this);
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A max below min collapses the range to min: (10, 5) becomes 10 to 10.
    max_ = std::max(min, max);
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    if (value == value_) {
        // Still refreshed, since SetRange can change the fraction that the same value stands for.
        UpdateVisuals();
        return;
    }
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// Only the x anchors move: at t = 0.25 the fill's anchors span the first quarter of its parent and
// the handle is anchored at that point.
void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(Vec2 screenPx) {
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const auto* rt = Owner().GetComponent<RectTransform>();
    if (canvas == nullptr || rt == nullptr || !IsInteractable()) return;
    const Vec3 local = Owner().InverseTransformPoint(canvas->ScreenToWorld(screenPx));
    const Rect r = rt->LocalRect();
    if (r.width <= 0) return;
    // For a rect starting at -100 with width 200, a local x of -50 gives 50 / 200 = 0.25;
    // positions past the ends stick at 0 or 1.
    SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace engine

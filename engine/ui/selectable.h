#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {


/// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the interactive widgets: hover and press states tinting a target graphic, and an
/// interactable switch (also turned off by a canvas group above).
class Selectable : public Component, public PointerEnterHandler, public PointerExitHandler,
                   public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable here and in every canvas group above.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    ColorBlock Colors() const { return colors_; }
    void SetColors(ColorBlock colors) { colors_ = colors; }
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& o) : Component(o), interactable_(o.interactable_), colors_(o.colors_) {}
    void OnLateFrame() override { ApplyTint(); }
    void ApplyTint();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool hovered_ = false;
    bool pressed_ = false;
};

/// Raises OnClick when a press is released over it while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerEventData&) override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Button>(*this); }

private:
    Event<> onClick_;
};

class Toggle;

/// At most one toggle of the group is on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<ToggleGroup>(*this); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);
    bool AnyOtherOn(const Toggle& toggle) const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

/// An on/off switch flipped by a click; its check graphic shows while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    ~Toggle() override;
    bool IsOn() const { return isOn_; }
    /// Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }
    Graphic* CheckGraphic() const { return check_.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Toggle>(*this); }

private:
    void Set(bool on, bool notify);
    void ShowCheck();

    bool isOn_ = false;
    Ref<Graphic> check_;
    Ref<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

/// A value between a minimum and a maximum set by pressing or dragging along its rectangle
/// (left to right); it moves a fill (its right anchor) and a handle (its x anchors).
class Slider : public Selectable, public DragHandler, public BeginDragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    /// A maximum below the minimum is raised to it; the value is clamped again.
    void SetRange(float min, float max);
    void SetMaxValue(float max) { SetRange(min_, max); }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float Value() const { return value_; }
    /// Clamped (and rounded with whole numbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
    void SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, t)); }
    Event<float>& OnValueChanged() { return onValueChanged_; }
    void SetFillRect(RectTransform* fill) { fill_ = fill; UpdateVisuals(); }
    void SetHandleRect(RectTransform* handle) { handle_ = handle; UpdateVisuals(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Slider>(*this); }

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vec2 screenPx);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_, handle_;
    Event<float> onValueChanged_;
};

}  // namespace engine

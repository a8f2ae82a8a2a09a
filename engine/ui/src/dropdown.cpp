/*
 * Keeps a list of options with one selected index, and shows them in a popup built on demand. A
 * click toggles the popup: opening creates a blocker and a list under the canvas root, and
 * choosing an item goes through the same setter as code does before closing. The caption is
 * rewritten after each change to the options or the value. The popup is a snapshot, so options
 * changed while it is open appear the next time it opens.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Dropdown::AddOption(std::string option) {
    options_.push_back(std::move(option));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::InsertOption(int index, std::string option) {
    // Out-of-range positions are accepted: a negative index inserts at the front, one past the end
    // appends.
    index = std::clamp(index, 0, OptionCount());
    options_.insert(options_.begin() + index, std::move(option));
    RefreshShownValue();
}

// Resets the selection without raising the value event, unlike SetValue.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// Clamps into the options, so 7 with three options selects 2, and an empty list gives 0. The value
// and caption are updated before the event, so listeners see the new state; selecting the current
// index again raises nothing.
void Dropdown::Set(int index, bool notify) {
    index = options_.empty() ? 0 : std::clamp(index, 0, OptionCount() - 1);
    const bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::RefreshShownValue() {
    if (UiText* caption = caption_.Get())
        caption->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(std::min(value_, OptionCount() - 1))]);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const auto* self = Owner().GetComponent<RectTransform>();
    if (IsExpanded() || canvas == nullptr || self == nullptr || options_.empty()) return;
    Object& root = canvas->Owner();
    // The click handlers hold this reference rather than a raw pointer, because the popup lives
    // under the canvas root and can outlast the dropdown.
    Ref<Dropdown> me(this);

    // A transparent button stretched over the whole canvas turns a click on it into Hide.
    RectTransform& blocker = CreateUiObject(root, "Dropdown Blocker");
    blocker.StretchToParent();
    blocker.Owner().AddComponent<UiImage>().SetColor(Color::Clear());
    blocker.Owner().AddComponent<Button>().OnClick().AddListener([me] { if (me) me->Hide(); }, me);
    blocker_ = &blocker.Owner();

    // The list hangs below the caption, in the root's space (whose origin is its centre).
    const Rect r = self->LocalRect();
    const float height = itemHeight_ * static_cast<float>(options_.size());
    const Vec3 corner = root.InverseTransformPoint(Owner().TransformPoint({r.x, r.y, 0}));
    RectTransform& list = CreateUiObject(root, "Dropdown List");
    const auto* rootRect = root.GetComponent<RectTransform>();
    // With a root 720 units high its bottom is at -360. A 150-unit list starting at -250 would
    // reach -400, so it opens upwards.
    if (rootRect != nullptr && corner.y - height < rootRect->LocalRect().y) {
        // No room below: the list opens upwards from the caption's top edge.
        const Vec3 top = root.InverseTransformPoint(Owner().TransformPoint({r.x, r.YMax(), 0}));
        list.SetFixed({0.5f, 0.5f}, {r.width, height}, top.XY(), {0, 0});
    } else {
        // The root's pivot is its centre, so a root-space point serves directly as a position from
        // the centre anchor. The pivot {0, 1} hangs the list from its top-left corner; {0, 0}
        // above makes it grow up.
        list.SetFixed({0.5f, 0.5f}, {r.width, height}, corner.XY(), {0, 1});
    }
    list.Owner().AddComponent<UiImage>().SetColor({0.97f, 0.97f, 0.97f, 1});
    auto& column = list.Owner().AddComponent<VerticalLayoutGroup>();
    // Controlling the height makes the column use each item's preferredHeight, which adds up to
    // the list height computed above.
    column.controlWidth = column.controlHeight = column.expandWidth = true;
    list_ = &list.Owner();

    const UiText* caption = caption_.Get();
    for (int i = 0; i < OptionCount(); ++i) {
        RectTransform& item = CreateUiObject(list.Owner(), "Item " + std::to_string(i));
        item.Owner().AddComponent<LayoutElement>().preferredHeight = itemHeight_;
        auto& background = item.Owner().AddComponent<UiImage>();
        background.SetColor(i == value_ ? Color{0.80f, 0.90f, 1.0f, 1} : Color::White());
        auto& button = item.Owner().AddComponent<Button>();
        button.SetTargetGraphic(&background);
        // The index is captured by value. If the options shrink while the list is open, SetValue
        // clamps a stale index.
        button.OnClick().AddListener([me, i] {
            if (!me) return;
            me->SetValue(i);
            me->Hide();
        }, me);
        RectTransform& label = CreateUiObject(item.Owner(), "Label");
        label.StretchToParent();
        label.SetOffsetMin({12, 0});
        auto& text = label.Owner().AddComponent<UiText>();
        if (caption != nullptr) text.SetStyle(caption->Style());
        text.SetText(options_[static_cast<size_t>(i)]);
    }
    // Lays out the new objects at once and gives their graphics the canvas's sorting order and, in
    // an overlay, its layer.
    canvas->ForceUpdate();
}

// Harmless when already closed: the references are reset right after the destroy requests, so a
// second call finds nothing to destroy.
void Dropdown::Hide() {
    Engine& engine = GetEngine();
    if (Object* list = list_.Get()) engine.Destroy(list);
    if (Object* blocker = blocker_.Get()) engine.Destroy(blocker);
    list_.Reset();
    blocker_.Reset();
}

}  // namespace engine

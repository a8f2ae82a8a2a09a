#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A caption showing one of a list of options; a click opens the list above everything on the
/// canvas, below the caption (above it when there is no room), a click outside closes it and a
/// click on an item selects it.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    const std::vector<std::string>& Options() const { return options_; }
    int OptionCount() const { return static_cast<int>(options_.size()); }
    void AddOption(std::string option);
    void AddOptions(const std::vector<std::string>& options);
    /// Index past the end appends. The selected index stays; the caption refreshes.
    void InsertOption(int index, std::string option);
    void ClearOptions();

    int Value() const { return value_; }
    /// Clamped to the options; raises OnValueChanged when it changes and refreshes the caption.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Writes the selected option into the caption (empty without options).
    void RefreshShownValue();
    Event<int>& OnValueChanged() { return onValueChanged_; }

    UiText* Caption() const { return caption_.Get(); }
    void SetCaption(UiText* caption) { caption_ = caption; RefreshShownValue(); }
    float ItemHeight() const { return itemHeight_; }
    void SetItemHeight(float height) { if (height > 0) itemHeight_ = height; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list (its items are its children, in option order), or null.
    Object* List() const { return list_.Get(); }

    void OnPointerClick(const PointerEventData&) override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Dropdown>(*this); }

protected:
    void OnDisable() override { Hide(); }

private:
    void Set(int index, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<UiText> caption_;
    float itemHeight_ = 48;
    Ref<Object> list_, blocker_;
    Event<int> onValueChanged_;
};

}  // namespace engine

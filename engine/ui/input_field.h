#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {


enum class InputLineType { SingleLine, MultiLine };

/// Editable text. It takes focus when pressed (and loses it when something else is); text
/// entry arrives through InsertText and Backspace (from the input service, or tests). A
/// placeholder shows while the text is empty.
class InputField : public Selectable, public SelectHandler {
public:
    const std::string& GetText() const { return text_; }
    /// Applies the limit and line type; raises OnValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// Maximum characters (code points); 0: no limit. Longer text is cut.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    InputLineType LineType() const { return lineType_; }
    void SetLineType(InputLineType type);
    UiText* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(UiText* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    /// Ends editing: raises OnEndEdit once if it was focused.
    void DeactivateInputField();
    /// Appends typed text at the end (newlines dropped on a single line, the limit honoured).
    void InsertText(std::string_view utf8);
    /// Removes the last character.
    void Backspace();
    /// Enter: a single line ends editing; multi-line inserts a line break.
    void Submit();

    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<InputField>(*this); }

private:
    std::string Normalised(std::string text) const;
    void Apply(std::string text, bool notify);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    InputLineType lineType_ = InputLineType::SingleLine;
    Ref<UiText> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

/// Counts UTF-8 code points.
int Utf8Length(std::string_view utf8);

}  // namespace engine

/*
 * Implements an editable text field that appends and deletes at the end of its UTF-8 text. Edits
 * and limit changes go through Apply, which normalises the text, refreshes the display and then
 * notifies listeners. Focus decides whether the cursor mark is shown.
 */
#include "engine/ui/input_field.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In C3 A9 the second byte is one, so the pair
// counts as one code point.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the first `count` code points.
size_t PrefixBytes(std::string_view utf8, int count) {
    // Steps over whole code points, so the cut cannot split one. A count beyond the end gives the
    // full length.
    size_t i = 0;
    for (int n = 0; i < utf8.size(); ++n) {
        if (n == count) break;
        ++i;
        while (i < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i]))) ++i;
    }
    return i;
}

}  // namespace

int Utf8Length(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

std::string InputField::Normalised(std::string text) const {
    // Line breaks go first, so they do not use up the character limit. A limit of 0 means none.
    if (lineType_ == InputLineType::SingleLine) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit_ > 0 && Utf8Length(text) > characterLimit_) text.resize(PrefixBytes(text, characterLimit_));
    return text;
}

void InputField::Apply(std::string text, bool notify) {
    text = Normalised(std::move(text));
    // Compared after normalising, so typing into a full field changes nothing and sends no event.
    if (text == text_) return;
    text_ = std::move(text);
    // The display is updated before listeners run, so they find both in step.
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Applying the present text again cuts it to the new limit and notifies if that changed it.
    Apply(text_, true);
}

void InputField::SetLineType(InputLineType type) {
    lineType_ = type;
    Apply(text_, true);
}

void InputField::SetTextComponent(UiText* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::Show() {
    if (UiText* t = textComponent_.Get()) {
        TextStyle style = t->Style();
        style.richText = false;  // typed text is shown as typed
        style.wrap = lineType_ == InputLineType::MultiLine;
        t->SetStyle(style);
        // The cursor mark is added to the shown copy and does not enter text_.
        t->SetText(focused_ ? text_ + "|" : text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetVisible(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // does not repeat it.
    focused_ = false;
    Show();
    onEndEdit_.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8) {
    if (!IsInteractable()) return;
    Apply(text_ + std::string(utf8), true);
}

void InputField::Backspace() {
    if (text_.empty() || !IsInteractable()) return;
    // Steps back over continuation bytes to remove one whole code point: "aé" is three bytes and
    // keeps one.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    Apply(text_.substr(0, end), true);
}

void InputField::Submit() {
    if (lineType_ == InputLineType::MultiLine) InsertText("\n");
    else DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

}  // namespace engine

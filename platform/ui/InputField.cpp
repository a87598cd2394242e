/*
 * Holds the text of an edit box and turns a frame's typing into changes to it. Text changes go
 * through Set, which applies the limit, refreshes the label and optionally reports; OnEnable alone
 * trims the stored text directly. Typed input passes through Append first, where the content type
 * filters it, while text set from code is only limited in length. Selecting or clicking starts an
 * edit and remembers the text for Escape. Losing selection, being disabled, Return or Escape ends
 * it through DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/input/Input.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace hw {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the other bytes counts
// characters.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!Continuation(c)) ++n;
    return n;
}

// Cuts a UTF-8 string to at most `limit` characters.
std::string Limit(std::string s, int limit) {
    if (limit <= 0) return s;
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (Continuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts just before the first byte of the character past the limit, so a multi-byte
        // character is never split.
        if (n == static_cast<size_t>(limit)) return s.substr(0, i);
        ++n;
    }
    return s;
}

}  // namespace

void InputField::Bind(TypeBuilder<InputField>& b) {
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Field("contentType", &InputField::contentType);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("readOnly", &InputField::readOnly);
    b.Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
    b.Field("onValueChanged", &InputField::onValueChanged);
    b.Field("onEndEdit", &InputField::onEndEdit);
    b.Method("SetText", &InputField::SetText);
    b.Method("ActivateInputField", &InputField::ActivateInputField);
    b.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::Set(std::string value, bool notify) {
    value = Limit(std::move(value), characterLimit);
    // Setting equal text reports nothing. The comparison follows the cut, so text that differs
    // only beyond the limit counts as unchanged.
    if (value == text_) return;
    text_ = std::move(value);
    // The label is refreshed before listeners run, so they find it matching the new text.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(const std::string& current, std::string_view ch) const {
    if (ch.empty()) return false;
    unsigned char c = static_cast<unsigned char>(ch[0]);
    // Control characters are refused for every content type, which keeps tabs and line breaks out
    // of typed text.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case InputContentType::Standard:
        case InputContentType::Password:
            return true;
        case InputContentType::IntegerNumber:
            return std::isdigit(c) || (c == '-' && current.empty());
        case InputContentType::DecimalNumber:
            return std::isdigit(c) || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return c < 0x80 && std::isalnum(c);
    }
    return false;
}

void InputField::Append(std::string_view typed) {
    if (readOnly) return;
    // Characters are tested against the text built so far, not against text_: typing "1.2.3" into
    // an empty DecimalNumber field gives "1.23". The result is set once, so a batch causes at most
    // one onValueChanged.
    std::string next = text_;
    for (size_t i = 0; i < typed.size();) {
        size_t j = i + 1;
        while (j < typed.size() && Continuation(static_cast<unsigned char>(typed[j]))) ++j;
        std::string_view ch = typed.substr(i, j - i);
        i = j;
        if (characterLimit > 0 && CharCount(next) >= static_cast<size_t>(characterLimit)) break;
        if (Accepts(next, ch)) next += ch;
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (readOnly || text_.empty()) return;
    std::string next = text_;
    // Steps back from the last byte to the character's first, so a whole character is removed.
    size_t i = next.size() - 1;
    while (i > 0 && Continuation(static_cast<unsigned char>(next[i]))) --i;
    next.erase(i);
    SetText(std::move(next));
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before the selection changes, so if selecting this object leads back here through
    // OnSelect, the second call returns at once.
    focused_ = true;
    original_ = text_;
    if (UISystem* ui = UISystem::Of(*this); ui && ui->selected() != gameObject())
        ui->SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that disables or deselects the field cannot make
    // onEndEdit fire twice for one edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get())
        label->text = contentType == InputContentType::Password ? std::string(CharCount(text_), '*')
                                                                : text_;
    // The placeholder shows only while the text is empty.
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Applies the current limit to text stored earlier, without reporting a change.
    text_ = Limit(text_, characterLimit);
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The old text goes back first, so onEndEdit receives it. Anything else typed in this
        // frame is dropped.
        SetText(original_);
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    // Collects ordinary characters between control characters. Each run is appended before a
    // backspace is handled, so order is kept: "ab", backspace, "c" leaves "ac".
    std::string plain;
    for (char c : typed) {
        if (c == '\b') {
            Append(plain);
            plain.clear();
            Backspace();
        } else if (c == '\n' || c == '\r') {
            Append(plain);
            DeactivateInputField();
            // Characters after the line break are discarded, because the edit is over.
            return;
        } else {
            plain += c;
        }
    }
    Append(plain);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    // Ending an edit that a listener has already ended does nothing, because DeactivateInputField
    // checks the focus.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        DeactivateInputField();
}

}  // namespace hw

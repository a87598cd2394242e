#pragma once
// InputField: a one-line text box. A press focuses it; while focused it takes
// the frame's typed text and Backspace; Return (or losing focus) ends the
// edit and reports onEndEdit; Escape puts back the text it had when focused,
// then ends the edit. characterLimit (0: none) counts characters, not bytes.
// Content types filter what may be typed; Password shows '*' for each character.
// SetText reports onValueChanged; scene files and SetTextWithoutNotify do not.

#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace hw {

class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
public:
    using Super = Selectable;
    static void Bind(TypeBuilder<InputField>& b);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;
    bool readOnly = false;
    ValueEvent<std::string> onValueChanged;
    ValueEvent<std::string> onEndEdit;

    std::string text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing as the player does it: filtered, limited, reported.
    void Append(std::string_view typed);
    void Backspace();

    void OnEnable() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected() override;

private:
    void Set(std::string value, bool notify);
    bool Accepts(const std::string& current, std::string_view ch) const;
    void UpdateLabel();

    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace hw

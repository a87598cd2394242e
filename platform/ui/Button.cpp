/*
 * Invokes onClick for a click with button 0 or a direct Press, both behind the same enabled and
 * interactable check.
 */
#include "platform/ui/Button.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void Button::Bind(TypeBuilder<Button>& b) {
    b.Field("onClick", &Button::onClick);
    b.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

}  // namespace hw

#pragma once
// Button: runs onClick when clicked (pressed and released over it) while
// interactable. Press() does the same from code or the console.

#include "platform/objects/EventList.h"
#include "platform/ui/Selectable.h"

namespace hw {

class Button : public Selectable, public PointerClickHandler {
public:
    using Super = Selectable;
    static void Bind(TypeBuilder<Button>& b);

    EventList onClick;

    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace hw

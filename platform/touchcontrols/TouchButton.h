#pragma once
// TouchButton: an on-screen key. While a finger (or the mouse) holds it down,
// the input layer sees `key` held, with its down and up edges; the plain
// keyboard does not. Disabling it lets go.

#include "platform/input/KeyCode.h"
#include "platform/objects/Component.h"
#include "platform/ui/EventHandlers.h"

namespace hw {

template <class T>
class TypeBuilder;

class TouchButton : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Bind(TypeBuilder<TouchButton>& b);

    KeyCode key = KeyCode::None;

    bool held() const { return pressedKey_ != KeyCode::None; }

    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void Release();

    KeyCode pressedKey_ = KeyCode::None;  // the key pressed, even if `key` changed since
    int pointer_ = 0;
};

}  // namespace hw

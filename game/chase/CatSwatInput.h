#pragma once
// CatSwatInput: the cat's swat from the input layer. The swat key (held by the on-screen
// swat button too) or a press of the primary pointer button on the scene starts
// `controller.Attack()`. A press that lands on the UI is the UI's (the on-screen buttons
// hold the primary button as well), and nothing swats while the controller is off
// (knock-out, pause).

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {
class FirstPersonController;
}  // namespace Hestrel

class CatSwatInput : public hw::Component {
public:
    hw::Ref<Hestrel::FirstPersonController> controller;
    hw::KeyCode swatKey = hw::KeyCode::F;
    bool swatOnPointer = true;

    void Update() override;

    static void Bind(hw::TypeBuilder<CatSwatInput>& b);

private:
    bool PointerOnScene() const;
};

#pragma once
// CatSwatInput: the cat's swat from the input layer. The swat key (held by the on-screen
// swat button too) or a click of the primary mouse button on the scene starts
// `controller.Attack()`. A click that lands on the UI is the UI's, and nothing swats while
// the controller is off (knock-out, pause). A finger swats through the swat button, or by
// tapping the crockery under the crosshair (its tap target, as every tappable thing):
// a finger on the scene alone would swat twice, once here and once through the tap.

#include "platform/input/KeyCode.h"
#include "platform/objects/Component.h"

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

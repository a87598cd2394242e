#pragma once
// BoundKeyButton: makes the TouchButton beside it press whatever key the player bound to
// `action` (the game state manager's bindings, read from the settings file), so an on-screen
// E button still interacts when interact is bound to F. `label`, when set, shows the key.
// The key is taken each time the button is shown.

#include "platform/objects/Component.h"

#include "game/player/BoundAction.h"

namespace hw {
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class BoundKeyButton : public hw::Component {
public:
    game::BoundAction action = game::BoundAction::Interact;
    hw::Ref<hw::Text> label;

    void OnEnable() override;

    static void Bind(hw::TypeBuilder<BoundKeyButton>& b);
};

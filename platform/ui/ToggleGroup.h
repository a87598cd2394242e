#pragma once
// ToggleGroup: at most one of its toggles is on; with allowSwitchOff false,
// one always is once any has been switched on.

#include <vector>

#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;
class Toggle;

class ToggleGroup : public Component {
public:
    static void Bind(TypeBuilder<ToggleGroup>& b);

    bool allowSwitchOff = false;

    // The live toggles naming this group, in creation order.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOnBesides(const Toggle& toggle) const;
    void SetAllTogglesOff();
    // Called by a toggle that turned on: the others turn off.
    void NotifyToggleOn(Toggle& on);
};

}  // namespace hw

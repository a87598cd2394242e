/*
 * Finds the toggles that name this group by searching the world on each call, so there is no
 * member list to keep in step. Changes go through SetIsOn, so listeners hear them.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/ui/Toggle.h"

namespace hw {

void ToggleGroup::Bind(TypeBuilder<ToggleGroup>& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    b.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    if (!gameObject() || !gameObject()->world()) return out;
    for (Toggle* t : gameObject()->world()->FindObjectsOfType<Toggle>(true))
        if (t->group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOnBesides(const Toggle& toggle) const {
    for (Toggle* t : Toggles())
        if (t != &toggle && t->isOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allow = allowSwitchOff;
    // Lifted for the loop because the last toggle on would otherwise refuse to go off; the old
    // setting returns afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->SetIsOn(false);
    allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // The toggle passed in must already be on, or the last of the others may refuse.
    for (Toggle* t : Toggles())
        if (t != &on && t->isOn()) t->SetIsOn(false);
}

}  // namespace hw

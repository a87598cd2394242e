/*
 * Calls TypeRegistry::Get for the stick, the button and the look pad, so one call registers them
 * all.
 */
#include "platform/touchcontrols/TouchControlTypes.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/touchcontrols/LookPad.h"
#include "platform/touchcontrols/TouchButton.h"
#include "platform/touchcontrols/VirtualJoystick.h"

namespace hw {

void RegisterTouchControlTypes() {
    TypeRegistry::Get<VirtualJoystick>();
    TypeRegistry::Get<TouchButton>();
    TypeRegistry::Get<LookPad>();
}

}  // namespace hw

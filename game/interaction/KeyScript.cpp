/*
 * Registers a key's number and its grabbed flag under their field names.
 */
#include "game/interaction/KeyScript.h"

#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

void KeyScript::Bind(hw::TypeBuilder<KeyScript>& b) {
    b.Field("KeyID", &KeyScript::KeyID);
    b.Field("isGrabbed", &KeyScript::isGrabbed);
}

}  // namespace Hestrel

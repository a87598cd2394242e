/*
 * Binds the bin's two object lists by name and has no behaviour of its own.
 */
#include "game/interaction/BinScript.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

void BinScript::Bind(hw::TypeBuilder<BinScript>& b) {
    b.Field("trashBags", &BinScript::trashBags);
    b.Field("Boxes", &BinScript::Boxes);
}

}  // namespace Hestrel

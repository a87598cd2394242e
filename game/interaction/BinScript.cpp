/*
 * Only exposes the two stage lists to reflection; it has no behaviour of its own.
 */
#include "game/interaction/BinScript.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

void BinScript::Bind(hw::TypeBuilder<BinScript>& b) {
    b.Field("trashBags", &BinScript::trashBags);
    b.Field("Boxes", &BinScript::Boxes);
}

}  // namespace Hestrel

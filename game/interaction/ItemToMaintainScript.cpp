/*
 * Registers the single setting of a hold-to-maintain item, its duration, under its field name.
 */
#include "game/interaction/ItemToMaintainScript.h"

#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

void ItemToMaintainScript::Bind(hw::TypeBuilder<ItemToMaintainScript>& b) {
    b.Field("durationForMaintain", &ItemToMaintainScript::durationForMaintain);
}

}  // namespace Hestrel

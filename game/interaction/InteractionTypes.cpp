/*
 * Gathers the registration of the interaction types in one call: first the three enumerations with
 * their name tables, then the components, each of which is requested by its C++ type. A component
 * added to this folder needs its own line here.
 */
#include "game/interaction/InteractionTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/core/RegisterEnum.h"
#include "game/interaction/BinScript.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorController.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/Hand_Type.h"
#include "game/interaction/InteractionType.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/ItemToMaintainScript.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/KeyScript.h"

namespace game {

void RegisterInteractionTypes() {
    // The name tables list their strings in the order of the enumerators' values, so a new
    // enumerator needs its string at the same place in the table.
    RegisterEnum<Hestrel::ItemType>("ItemType", Hestrel::kItemTypeNames);
    RegisterEnum<Hestrel::InteractionType>("InteractionType", Hestrel::kInteractionTypeNames);
    RegisterEnum<Hestrel::Hand_Type>("Hand_Type", Hestrel::kHandTypeNames);
    hw::TypeRegistry::Get<Hestrel::ItemScript>();
    hw::TypeRegistry::Get<Hestrel::KeyScript>();
    hw::TypeRegistry::Get<Hestrel::ItemToMaintainScript>();
    hw::TypeRegistry::Get<Hestrel::DoorScript>();
    // DoorController is declared in the global namespace, unlike its neighbours, so it takes no
    // Hestrel prefix.
    hw::TypeRegistry::Get<DoorController>();
    hw::TypeRegistry::Get<Hestrel::DrawerScript>();
    hw::TypeRegistry::Get<Hestrel::CabinetScript>();
    hw::TypeRegistry::Get<Hestrel::BoxScript>();
    hw::TypeRegistry::Get<Hestrel::BinScript>();
}

}  // namespace game

#include "game/interaction/InteractionTypes.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/interaction/Hand_Type.h"
#include "game/interaction/InteractionType.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/ItemType.h"

namespace game {

void RegisterInteractionTypes() {
    hw::RegisterEnum<Hestrel::ItemType>(
        "ItemType",
        {"Door",   "Key",       "Note",           "Cabinet", "None",    "Drawer",   "Box",
         "MedKit", "Bed",       "ItemToMaintain", "NPC",     "Shop",    "MoneyBag", "Seller",
         "Bin",    "Equipment", "OldPaper",       "Flower",  "Package", "Computer", "crockery"});
    hw::RegisterEnum<Hestrel::InteractionType>(
        "InteractionType",
        {"Grab", "Sleep", "Carry", "Read", "Open", "Clean", "Talk", "Design", "Sit", "Repair",
         "None", "Follow", "Remove", "Interact", "Build", "PickBox"});
    hw::RegisterEnum<Hestrel::Hand_Type>("Hand_Type", {"Free", "Repair", "Build", "Clean", "Any"});
    hw::TypeRegistry::Get<Hestrel::ItemScript>();
}

}  // namespace game

/*
 * Gives each kind of interactable a fixed number and a matching printable name.
 */
#pragma once
// ItemType: what kind of thing an interactable item is; selects its action.

#include "game/core/EnumNames.h"

namespace Hestrel {

enum class ItemType {
    Door = 0,
    Key = 1,
    Note = 2,
    Cabinet = 3,
    None = 4,
    Drawer = 5,
    Box = 6,
    MedKit = 7,
    Bed = 8,
    ItemToMaintain = 9,
    NPC = 10,
    Shop = 11,
    MoneyBag = 12,
    Seller = 13,
    Bin = 14,
    Equipment = 15,
    OldPaper = 16,
    Flower = 17,
    Package = 18,
    Computer = 19,
    crockery = 20,
};
// The names stand in value order, so index 9 is ItemToMaintain; a new kind goes at the end of both
// lists, and the template argument must become the new last enumerator.
inline constexpr auto kItemTypeNames = game::EnumNames<ItemType::crockery>(
    {"Door",   "Key",       "Note",           "Cabinet", "None",    "Drawer",   "Box",
     "MedKit", "Bed",       "ItemToMaintain", "NPC",     "Shop",    "MoneyBag", "Seller",
     "Bin",    "Equipment", "OldPaper",       "Flower",  "Package", "Computer", "crockery"});

}  // namespace Hestrel

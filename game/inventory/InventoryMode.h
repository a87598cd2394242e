#pragma once
// InventoryMode: which use of the equipment list panel is current.

#include "game/core/EnumNames.h"

enum class InventoryMode {
    SellerShopIsOpen = 0,
    PlayerInventoryIsOpen = 1,
};
inline constexpr auto kInventoryModeNames = game::EnumNames<InventoryMode::PlayerInventoryIsOpen>(
    {"SellerShopIsOpen", "PlayerInventoryIsOpen"});

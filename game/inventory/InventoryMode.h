#pragma once
// InventoryMode: which use of the equipment list panel is current.

enum class InventoryMode {
    SellerShopIsOpen = 0,
    PlayerInventoryIsOpen = 1,
};

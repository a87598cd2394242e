#pragma once
// ItemButtonsCreator: one entry of the computer store's catalogue.

#include <string>

#include "platform/assets/Asset.h"

namespace hw {
class Sprite;
class Template;
template <class T>
class TypeBuilder;
}  // namespace hw

struct ItemButtonsCreator {
    std::string NameItem = "";
    int PriceItem = 0;
    hw::AssetRef<hw::Template> SpawnItemOBJ;
    hw::AssetRef<hw::Sprite> ImageIcon;
    bool IsWallPaint = false;
    bool IsGroundPaint = false;
    bool IsFurniture = false;

    static void Bind(hw::TypeBuilder<ItemButtonsCreator>& b);
};

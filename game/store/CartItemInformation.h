/*
 * Holds what one cart row shows and the template that buying it delivers.
 */
#pragma once
// CartItemInformation: a cart row.

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {
class Template;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class CartItemInformation : public hw::Component {
public:
    hw::Ref<hw::Text> MItemName;
    hw::Ref<hw::Text> MItemQuan;
    hw::Ref<hw::Text> MItemPrice;
    // BuyItems passes this to ComputerScreen::Deliver, once for the row.
    hw::AssetRef<hw::Template> ItemToSpawn;

    static void Bind(hw::TypeBuilder<CartItemInformation>& b);
};

/*
 * Ties a row's labels and add button to the Quantity and Price that the cart is charged from.
 */
#pragma once
// ItemButton: a catalogue row with a quantity of 0 or 1.

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {
class Image;
class Template;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class ItemButton : public hw::Component {
public:
    hw::Ref<hw::Text> BItemName;
    hw::Ref<hw::Text> BItemUnitPrice;
    hw::Ref<hw::Text> BItemQuantity;
    int Quantity = 0;
    // Price of one unit. AddToCart multiplies this number and does not read the text of
    // BItemUnitPrice.
    int Price = 0;
    hw::Ref<hw::Image> Icon;
    hw::Ref<hw::SceneObject> AddToCartBtn;
    hw::AssetRef<hw::Template> Box;

    void PlusItemQuantity();
    void MinusItemQuantity();
    void AddToCart();

    static void Bind(hw::TypeBuilder<ItemButton>& b);
};

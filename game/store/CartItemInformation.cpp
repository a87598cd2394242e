/*
 * Registers the cart row's fields with the type builder; the three texts are marked as required,
 * while the item to deliver is not.
 */
#include "game/store/CartItemInformation.h"

#include "platform/loader/Template.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Text.h"

void CartItemInformation::Bind(hw::TypeBuilder<CartItemInformation>& b) {
    b.Field("MItemName", &CartItemInformation::MItemName).Required();
    b.Field("MItemQuan", &CartItemInformation::MItemQuan).Required();
    b.Field("MItemPrice", &CartItemInformation::MItemPrice).Required();
    b.Field("ItemToSpawn", &CartItemInformation::ItemToSpawn);
}

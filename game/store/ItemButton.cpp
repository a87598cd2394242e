#include "game/store/ItemButton.h"

#include "platform/core/SceneObject.h"
#include "platform/loader/Template.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/store/AudioControls.h"
#include "game/store/ComputerScreen.h"

void ItemButton::Bind(hw::TypeBuilder<ItemButton>& b) {
    b.Field("BItemName", &ItemButton::BItemName).Required();
    b.Field("BItemUnitPrice", &ItemButton::BItemUnitPrice).Required();
    b.Field("BItemQuantity", &ItemButton::BItemQuantity).Required();
    b.Field("Quantity", &ItemButton::Quantity);
    b.Field("Price", &ItemButton::Price);
    b.Field("Icon", &ItemButton::Icon).Required();
    b.Field("AddToCartBtn", &ItemButton::AddToCartBtn).Required();
    b.Field("Box", &ItemButton::Box);
    b.Method("PlusItemQuantity", &ItemButton::PlusItemQuantity);
    b.Method("MinusItemQuantity", &ItemButton::MinusItemQuantity);
    b.Method("AddToCart", &ItemButton::AddToCart);
    b.Singleton<AudioControls>();
    b.Singleton<ComputerScreen>();
}

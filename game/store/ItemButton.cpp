/*
 * Lets the player pick one unit of a catalogue item and put it in the computer store's cart.
 * PlusItemQuantity and MinusItemQuantity move Quantity between 0 and 1 and show or hide the add
 * button to match. AddToCart then copies the cart's template row, fills it in and updates the bill
 * and the purchase list, both of which live in ComputerScreen.
 */
#include "game/store/ItemButton.h"

#include <string>

#include "game/store/AudioControls.h"
#include "game/store/CartItemInformation.h"
#include "game/store/ComputerScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/ui/Text.h"

#include "platform/audio/AudioSource.h"
#include "platform/loader/Template.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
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

namespace {

// Takes a pointer to a member, so callers can name a sound before it is known whether
// AudioControls exists; without it, nothing plays.
void Play(hw::Ref<hw::AudioSource> AudioControls::*which) {
    if (AudioControls* audio = AudioControls::instance.Get()) audio->PlaySound((audio->*which).Get());
}

}  // namespace

void ItemButton::PlusItemQuantity() {
    // One unit is the limit, so a second press only gives the error sound.
    if (Quantity > 0) {
        Play(&AudioControls::_WrongInput);
        return;
    }
    ++Quantity;
    if (hw::Text* shown = BItemQuantity.Get()) shown->text = std::to_string(Quantity);
    if (hw::SceneObject* add = AddToCartBtn.Get()) add->SetActive(true);
    Play(&AudioControls::_BtnClick);
}

void ItemButton::MinusItemQuantity() {
    if (Quantity <= 0) {
        Play(&AudioControls::_WrongInput);
        return;
    }
    Play(&AudioControls::_BtnClick);
    --Quantity;
    if (hw::Text* shown = BItemQuantity.Get()) shown->text = std::to_string(Quantity);
    // At zero there is nothing to add, so the button goes until the next plus.
    if (Quantity == 0)
        if (hw::SceneObject* add = AddToCartBtn.Get()) add->SetActive(false);
}

// Does not test Quantity itself but relies on the hidden add button: a call at zero would add an
// "X0" row costing 0.
void ItemButton::AddToCart() {
    Play(&AudioControls::_PurchaseSound);
    ComputerScreen* screen = ComputerScreen::instance.Get();
    CartItemInformation* holder = screen ? screen->CartItemHolder.Get() : nullptr;
    if (!holder) {
        hw::Debug::LogError("ItemButton: no computer screen with a CartItemHolder to add to");
        return;
    }
    hw::SceneObject* parent = screen->CartScrollView.Get();
    hw::SceneObject* copy =
        hw::Instantiate(*holder->gameObject(), parent ? parent->transform() : nullptr);
    if (!copy) return;
    copy->SetActive(true);
    CartItemInformation* row = copy->GetComponent<CartItemInformation>();
    if (!row) return;
    const int cost = Quantity * Price;
    if (hw::Text* name = row->MItemName.Get()) name->text = BItemName ? BItemName->text : "";
    if (hw::Text* quantity = row->MItemQuan.Get()) quantity->text = "X" + std::to_string(Quantity);
    row->ItemToSpawn = Box;
    if (hw::Text* price = row->MItemPrice.Get()) price->text = std::to_string(cost);

    // Reached only once the row exists, so a failed copy leaves the bill alone. With a bill of
    // 300, one unit at 120 gives a row reading "X1" and "120" and a total of "$420".
    screen->totalbill += cost;
    if (hw::SceneObject* clear = screen->ClearBasketBtn.Get()) clear->SetActive(true);
    if (hw::Text* total = screen->TotalBill.Get()) total->text = "$" + std::to_string(screen->totalbill);
    screen->ItemsToBuy.emplace_back(row);
}

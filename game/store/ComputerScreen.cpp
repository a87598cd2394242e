#include "game/store/ComputerScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

#include "game/store/AudioControls.h"
#include "game/store/CartItemInformation.h"
#include "game/store/GameManager.h"
#include "game/store/ItemButton.h"

void ComputerScreen::Bind(hw::TypeBuilder<ComputerScreen>& b) {
    b.Field("Items", &ComputerScreen::Items);
    b.Field("ContentScrollView", &ComputerScreen::ContentScrollView).Required();
    b.Field("ClearBasketBtn", &ComputerScreen::ClearBasketBtn).Required();
    b.Field("CartScrollView", &ComputerScreen::CartScrollView).Required();
    b.Field("ButtonHolder", &ComputerScreen::ButtonHolder).Required();
    b.Field("TotalBill", &ComputerScreen::TotalBill).Required();
    b.Field("totalbill", &ComputerScreen::totalbill);
    b.Field("CartItemHolder", &ComputerScreen::CartItemHolder).Required();
    b.Field("ButtonsCreated", &ComputerScreen::ButtonsCreated);
    b.Field("ItemsToBuy", &ComputerScreen::ItemsToBuy);
    b.Field("Button_Items", &ComputerScreen::Button_Items);
    b.Method("InitilizeFurniture", &ComputerScreen::InitilizeFurniture);
    b.Method("InitilizeWallPaint", &ComputerScreen::InitilizeWallPaint);
    b.Method("InitilizeGround", &ComputerScreen::InitilizeGround);
    b.Method("InitializeButtons", &ComputerScreen::InitializeButtons);
    b.Method("BuyItems", &ComputerScreen::BuyItems);
    b.Method("ClearBasket", &ComputerScreen::ClearBasket);
    b.Method("ClearEverything", &ComputerScreen::ClearEverything);
    b.Singleton<GameManager>();
    b.Singleton<AudioControls>();
}

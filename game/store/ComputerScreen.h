#pragma once
// ComputerScreen: the computer store: the catalogue by category, the cart with its total,
// and buying against the cash wallet with delivery at the delivery points.

#include <vector>

#include "platform/core/Component.h"

#include "game/store/ItemButtonsCreator.h"

namespace hw {
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class CartItemInformation;
class ItemButton;

class ComputerScreen : public hw::Component {
public:
    static inline hw::Ref<ComputerScreen> instance;

    std::vector<ItemButtonsCreator> Items;
    hw::Ref<hw::SceneObject> ContentScrollView;
    hw::Ref<hw::SceneObject> ClearBasketBtn;
    hw::Ref<hw::SceneObject> CartScrollView;
    hw::Ref<ItemButton> ButtonHolder;
    hw::Ref<hw::Text> TotalBill;
    int totalbill = 0;
    hw::Ref<CartItemInformation> CartItemHolder;
    std::vector<hw::Ref<ItemButton>> ButtonsCreated;
    std::vector<hw::Ref<CartItemInformation>> ItemsToBuy;
    std::vector<hw::Ref<hw::SceneObject>> Button_Items;
    // Where a delivered package sits while carried (a package brings no pose of its own).
    hw::Ref<hw::Transform> CarryPose;

    void InitilizeFurniture();
    void InitilizeWallPaint();
    void InitilizeGround();
    void InitializeButtons();
    void BuyItems();
    void ClearBasket();
    void ClearEverything();

    void Awake() override;
    void Start() override;

    static void Bind(hw::TypeBuilder<ComputerScreen>& b);

private:
    void OpenCategory(size_t tab, bool ItemButtonsCreator::*flag);
    void AddRow(const ItemButtonsCreator& entry);
    void DestroyCatalogueRows();
    void UnmarkTabs();
};

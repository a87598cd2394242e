#pragma once
// ComputerScreen: the computer store: the catalogue by category, the cart with its total,
// and buying against the cash wallet with delivery at the delivery points. A purchase (the
// cash paid and the goods delivered) is one durable save.

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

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

    struct Delivery {
        hw::Ref<hw::SceneObject> object;
        std::string item;  // the path of the catalogue entry's SpawnItemOBJ
    };
    // What was delivered since the scene loaded, in order; the saved house keeps it.
    std::vector<Delivery> Delivered;

    // Puts a catalogue item down as a purchase delivers it, and lists it in Delivered.
    hw::SceneObject* Deliver(const hw::AssetRef<hw::Template>& item, hw::Transform* parent,
                             hw::Vector3 position, hw::Quaternion rotation);
    // The catalogue entry delivering the template at `path`; null when none does.
    const ItemButtonsCreator* EntryDelivering(const std::string& path) const;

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

#pragma once
// EquipmentScript: one slot of the equipment list. Its click buys in shop mode and starts
// placing in inventory mode.

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {
class Image;
class Sprite;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class PhysicalEquipmentDetails;

class EquipmentScript : public hw::Component {
public:
    hw::Ref<PhysicalEquipmentDetails> EquipmentDetail;
    hw::AssetRef<hw::Sprite> ImageSpriteInventory;
    hw::AssetRef<hw::Sprite> ImageSpriteCoin;
    hw::Ref<hw::Text> Text_Money;
    hw::Ref<hw::Text> Text_Experience;
    hw::Ref<hw::Image> Image;
    hw::Ref<hw::Text> Text_Name;
    hw::Ref<hw::Image> Image_Money;
    hw::Ref<hw::Image> Image_Experience;
    int CurrentInStorage = 0;

    void Interact();
    void AssignDetails(PhysicalEquipmentDetails* details);
    void Activate();
    void DecreaseItFromInventory();

    // The slot refresh: reloads the count and fills the slot for the panel's current mode.
    void Refresh();
    // Inventory mode's view of the count; the icon in both modes.
    void FillInventoryView();
    void ShowIcon();

    void OnEnable() override;

    static void Bind(hw::TypeBuilder<EquipmentScript>& b);
};

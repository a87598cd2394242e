#include "game/inventory/EquipmentScript.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/inventory/InventoryManager.h"
#include "game/inventory/PhysicalEquipmentDetails.h"

void EquipmentScript::Bind(hw::TypeBuilder<EquipmentScript>& b) {
    b.Field("EquipmentDetail", &EquipmentScript::EquipmentDetail);
    b.Field("ImageSpriteInventory", &EquipmentScript::ImageSpriteInventory);
    b.Field("ImageSpriteCoin", &EquipmentScript::ImageSpriteCoin);
    b.Field("Text_Money", &EquipmentScript::Text_Money).Required();
    b.Field("Text_Experience", &EquipmentScript::Text_Experience).Required();
    b.Field("Image", &EquipmentScript::Image).Required();
    b.Field("Text_Name", &EquipmentScript::Text_Name).Required();
    b.Field("Image_Money", &EquipmentScript::Image_Money).Required();
    b.Field("Image_Experience", &EquipmentScript::Image_Experience).Required();
    b.Field("CurrentInStorage", &EquipmentScript::CurrentInStorage);
    b.Method("Interact", &EquipmentScript::Interact);
    b.Method("AssignDetails", &EquipmentScript::AssignDetails);
    b.Method("Activate", &EquipmentScript::Activate);
    b.Method("DecreaseItFromInventory", &EquipmentScript::DecreaseItFromInventory);
    b.Singleton<InventoryManager>();
}

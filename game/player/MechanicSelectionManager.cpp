#include "game/player/MechanicSelectionManager.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"

void MechanicSelectionManager::Bind(hw::TypeBuilder<MechanicSelectionManager>& b) {
    b.Field("Panel_MechanicSelection", &MechanicSelectionManager::Panel_MechanicSelection)
        .Required();
    b.Field("Button_Free", &MechanicSelectionManager::Button_Free).Required();
    b.Field("Button_Build", &MechanicSelectionManager::Button_Build).Required();
    b.Field("Button_Fix", &MechanicSelectionManager::Button_Fix).Required();
    b.Field("Button_Clean", &MechanicSelectionManager::Button_Clean).Required();
    b.Method("Click_Select_Mechanic", &MechanicSelectionManager::Click_Select_Mechanic);
    b.Singleton<Hestrel::GameCanvas>();
    b.Singleton<Hestrel::HeroPlayerScript>();
    b.Singleton<Hestrel::CameraScript>();
    b.Singleton<Hestrel::AdvancedGameManager>();
    b.Singleton<InventoryManager>();
    b.Singleton<Hestrel::FPSHandRotator>();
}

#include "game/core/AdvancedGameManager.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"

namespace Hestrel {

void AdvancedGameManager::Bind(hw::TypeBuilder<AdvancedGameManager>& b) {
    b.Field("CameraMain", &AdvancedGameManager::CameraMain).Required();
    b.Field("playerValues", &AdvancedGameManager::playerValues);
    b.Field("CurrentMode", &AdvancedGameManager::CurrentMode);
    b.Field("StartingMoneyAmount", &AdvancedGameManager::StartingMoneyAmount);
    b.Field("StartingExpAmount", &AdvancedGameManager::StartingExpAmount);
    b.Field("InteractingKey", &AdvancedGameManager::InteractingKey);
    b.Field("RepairingKey", &AdvancedGameManager::RepairingKey);
    b.Field("GrabbingKey", &AdvancedGameManager::GrabbingKey);
    b.Method("UpdatePlayerValues", &AdvancedGameManager::UpdatePlayerValues);
    b.Method("Set_ProfileName", &AdvancedGameManager::Set_ProfileName);
    b.Method("Spend", &AdvancedGameManager::Spend);
    b.Method("DailyStart", &AdvancedGameManager::DailyStart);
    b.Singleton<GameCanvas>();
    b.Singleton<AudioManager>();
    b.Singleton<FirstPersonController>();
    b.Singleton<CameraScript>();
}

}  // namespace Hestrel

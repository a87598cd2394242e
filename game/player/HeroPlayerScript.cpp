#include "game/player/HeroPlayerScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/chase/GameMechanics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/PhysicalEquipmentDetails.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/store/AudioControls.h"
#include "game/store/GameManager.h"
#include "game/tasks/TaskManager.h"

namespace Hestrel {

void HeroPlayerScript::Bind(hw::TypeBuilder<HeroPlayerScript>& b) {
    b.Field("firstPersonController", &HeroPlayerScript::firstPersonController).Required();
    b.Field("characterController", &HeroPlayerScript::characterController).Required();
    b.Field("Health", &HeroPlayerScript::Health);
    b.Field("TotalHealth", &HeroPlayerScript::TotalHealth);
    b.Field("Stamina", &HeroPlayerScript::Stamina);
    b.Field("TotalStamina", &HeroPlayerScript::TotalStamina);
    b.Field("Keys_Grabbed", &HeroPlayerScript::Keys_Grabbed);
    b.Field("FPSHands", &HeroPlayerScript::FPSHands).Required();
    b.Field("isHoldingBox", &HeroPlayerScript::isHoldingBox);
    b.Field("MainCamera", &HeroPlayerScript::MainCamera);
    b.Field("currentKeyIdinHands", &HeroPlayerScript::currentKeyIdinHands);
    b.Field("isHeroBusy", &HeroPlayerScript::isHeroBusy);
    b.Field("LastInteractedTime", &HeroPlayerScript::LastInteractedTime);
    b.Field("InteractableObject", &HeroPlayerScript::InteractableObject);
    b.Field("GrableObject", &HeroPlayerScript::GrableObject);
    b.Field("CapsuleCollider", &HeroPlayerScript::CapsuleCollider).Required();
    b.Field("AudioSource", &HeroPlayerScript::AudioSource);
    b.Field("LayersToCheck", &HeroPlayerScript::LayersToCheck);
    b.Method("IncreaseStamina", &HeroPlayerScript::IncreaseStamina);
    b.Method("GetDamage", &HeroPlayerScript::GetDamage);
    b.Method("Heal", &HeroPlayerScript::Heal);
    b.Method("Rest", &HeroPlayerScript::Rest);
    b.Method("Grab_Key", &HeroPlayerScript::Grab_Key);
    b.Method("GetCurrentKey", &HeroPlayerScript::GetCurrentKey);
    b.Method("SetHeroBusy", &HeroPlayerScript::SetHeroBusy);
    b.Method("GetHeroBusy", &HeroPlayerScript::GetHeroBusy);
    b.Method("ActivatePlayer", &HeroPlayerScript::ActivatePlayer);
    b.Method("ActivatePlayerInputs", &HeroPlayerScript::ActivatePlayerInputs);
    b.Method("DeactivatePlayer", &HeroPlayerScript::DeactivatePlayer);
    b.Method("ChangeTag", &HeroPlayerScript::ChangeTag);
    b.Method("RemovingBox", &HeroPlayerScript::RemovingBox);
    b.Method("GrabTheItemBackToInventory", &HeroPlayerScript::GrabTheItemBackToInventory);
    b.Singleton<GameCanvas>();
    b.Singleton<CameraScript>();
    b.Singleton<GameManager>();
    b.Singleton<GameMechanics>();
    b.Singleton<AdvancedGameManager>();
    b.Singleton<FPSHandRotator>();
    b.Singleton<InventoryManager>();
    b.Singleton<TaskManager>();
    b.Singleton<AudioManager>();
    b.Singleton<AudioControls>();
}

}  // namespace Hestrel

#include "game/interaction/ItemScript.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/store/GameManager.h"
#include "game/tasks/TaskManager.h"
#include "game/world/DayNightManager.h"

namespace Hestrel {

void ItemScript::Bind(hw::TypeBuilder<ItemScript>& b) {
    b.Field("itemType", &ItemScript::itemType);
    b.Field("Name", &ItemScript::Name);
    b.Field("interactionType", &ItemScript::interactionType);
    b.Field("eventToInvokeWhenInteract", &ItemScript::eventToInvokeWhenInteract);
    b.Field("NeededHandType", &ItemScript::NeededHandType);
    b.Field("isInteracted", &ItemScript::isInteracted);
    b.Field("sprite", &ItemScript::sprite);
    b.Field("imageToFill", &ItemScript::imageToFill);
    b.Field("lastTime", &ItemScript::lastTime);
    b.Method("Interact", &ItemScript::Interact);
    b.Method("UpdateSprite", &ItemScript::UpdateSprite);
    b.Method("DeactivateCollidersAndRigidbody", &ItemScript::DeactivateCollidersAndRigidbody);
    b.Method("ActivateCollidersAndRigidbody", &ItemScript::ActivateCollidersAndRigidbody);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<GameCanvas>();
    b.Singleton<TaskManager>();
    b.Singleton<AudioManager>();
    b.Singleton<AdvancedGameManager>();
    b.Singleton<DayNightManager>();
    b.Singleton<GameManager>();
    b.Singleton<CameraScript>();
}

}  // namespace Hestrel

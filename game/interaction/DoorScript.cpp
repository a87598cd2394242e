#include "game/interaction/DoorScript.h"

#include "platform/animation/Animation.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void DoorScript::Bind(hw::TypeBuilder<DoorScript>& b) {
    b.Field("isLocked", &DoorScript::isLocked);
    b.Field("giveLockMessage", &DoorScript::giveLockMessage);
    b.Field("isOpened", &DoorScript::isOpened);
    b.Field("KeyID_ToOpen", &DoorScript::KeyID_ToOpen);
    b.Field("AngleForOpening", &DoorScript::AngleForOpening);
    b.Field("animation", &DoorScript::animation);
    b.Field("leftDoor", &DoorScript::leftDoor);
    b.Field("LastTimeTry", &DoorScript::LastTimeTry);
    b.Method("TryToOpen", &DoorScript::TryToOpen);
    b.Method("UnlockAndOpen", &DoorScript::UnlockAndOpen);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<AudioManager>();
    b.Singleton<GameCanvas>();
}

}  // namespace Hestrel

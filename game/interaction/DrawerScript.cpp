#include "game/interaction/DrawerScript.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void DrawerScript::Bind(hw::TypeBuilder<DrawerScript>& b) {
    b.Field("isOpened", &DrawerScript::isOpened);
    b.Field("isLocked", &DrawerScript::isLocked);
    b.Field("KeyID_ToOpen", &DrawerScript::KeyID_ToOpen);
    b.Field("LastTimeTry", &DrawerScript::LastTimeTry);
    b.Field("itemInDrawer", &DrawerScript::itemInDrawer);
    b.Method("Interact", &DrawerScript::Interact);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<AudioManager>();
    b.Singleton<GameCanvas>();
}

}  // namespace Hestrel

#include "game/interaction/CabinetScript.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"

namespace Hestrel {

void CabinetScript::Bind(hw::TypeBuilder<CabinetScript>& b) {
    b.Field("isOpened", &CabinetScript::isOpened);
    b.Field("itemInCabinet", &CabinetScript::itemInCabinet);
    b.Method("Open", &CabinetScript::Open);
    b.Singleton<AudioManager>();
}

}  // namespace Hestrel

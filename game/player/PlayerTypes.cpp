#include "game/player/PlayerTypes.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/MechanicSelectionManager.h"

namespace game {

void RegisterPlayerTypes() {
    hw::TypeRegistry::Get<Hestrel::FirstPersonController>();
    hw::TypeRegistry::Get<Hestrel::HeroPlayerScript>();
    hw::TypeRegistry::Get<Hestrel::FPSHandRotator>();
    hw::TypeRegistry::Get<MechanicSelectionManager>();
    hw::TypeRegistry::Get<Hestrel::CameraScript>();
}

}  // namespace game

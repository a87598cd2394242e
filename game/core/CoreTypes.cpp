/*
 * Registers the core types by name, enumerations first and then the bound classes.
 */
#include "game/core/CoreTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/core/AdvancedGameManager.h"
#include "game/core/CollactableType.h"
#include "game/core/GainScript.h"
#include "game/core/Mode.h"
#include "game/core/PlayerValues.h"
#include "game/core/RegisterEnum.h"

namespace game {

void RegisterCoreTypes() {
    // This is the wrapper in namespace game, which turns the fixed name array into the strings
    // hw::RegisterEnum takes.
    RegisterEnum<Hestrel::Mode>("Mode", Hestrel::kModeNames);
    RegisterEnum<Hestrel::CollactableType>("CollactableType", Hestrel::kCollactableTypeNames);
    hw::TypeRegistry::Get<Hestrel::PlayerValues>();
    hw::TypeRegistry::Get<Hestrel::GainScript>();
    hw::TypeRegistry::Get<Hestrel::AdvancedGameManager>();
}

}  // namespace game

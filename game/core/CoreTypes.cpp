#include "game/core/CoreTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/core/AdvancedGameManager.h"
#include "game/core/CollactableType.h"
#include "game/core/GainScript.h"
#include "game/core/Mode.h"
#include "game/core/PlayerValues.h"

namespace game {

void RegisterCoreTypes() {
    hw::RegisterEnum<Hestrel::Mode>("Mode", {"Free", "InInventoryLocating", "InMechanicSelecting",
                                             "ReadingNote", "InSellerList"});
    hw::RegisterEnum<Hestrel::CollactableType>("CollactableType", {"Money", "Experience"});
    hw::TypeRegistry::Get<Hestrel::PlayerValues>();
    hw::TypeRegistry::Get<Hestrel::GainScript>();
    hw::TypeRegistry::Get<Hestrel::AdvancedGameManager>();
}

}  // namespace game

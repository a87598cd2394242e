/*
 * Puts HouseSave into the type registry when the registration function is called.
 */
#include "game/save/SaveTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/save/HouseSave.h"

namespace game {

void RegisterSaveTypes() { hw::TypeRegistry::Get<HouseSave>(); }

}  // namespace game

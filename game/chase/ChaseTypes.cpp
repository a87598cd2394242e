/*
 * Puts the chase subsystem's enum, records and components into the registries in one call. The
 * results of the Get calls are dropped, since only their registering effect matters here. A chase
 * type added later needs its own line in this list.
 */
#include "game/chase/ChaseTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/chase/BreakableObjectsManager.h"
#include "game/chase/BrokenItem.h"
#include "game/chase/CatSwatInput.h"
#include "game/chase/ChaseAlert.h"
#include "game/chase/FootstepSounds.h"
#include "game/chase/GameMechanics.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/GrannyState.h"
#include "game/chase/PlateTracker.h"
#include "game/chase/Puganay.h"
#include "game/chase/QuestManager.h"
#include "game/chase/SoundManager.h"
#include "game/chase/moveObstacle.h"
#include "game/core/RegisterEnum.h"

namespace game {

// GrannyState is registered ahead of GrannyAI, whose currentState field has that type. Quest has
// its own entry because it is a record with its own Bind, held by value in QuestManager's
// questList.
void RegisterChaseTypes() {
    RegisterEnum<GrannyState>("GrannyState", kGrannyStateNames);
    hw::TypeRegistry::Get<GrannyAI>();
    hw::TypeRegistry::Get<BrokenItem>();
    hw::TypeRegistry::Get<BreakableObjectsManager>();
    hw::TypeRegistry::Get<PlateTracker>();
    hw::TypeRegistry::Get<QuestManager>();
    hw::TypeRegistry::Get<QuestManager::Quest>();
    hw::TypeRegistry::Get<GameMechanics>();
    hw::TypeRegistry::Get<SoundManager>();
    hw::TypeRegistry::Get<Puganay>();
    hw::TypeRegistry::Get<moveObstacle>();
    hw::TypeRegistry::Get<CatSwatInput>();
    hw::TypeRegistry::Get<ChaseAlert>();
    hw::TypeRegistry::Get<FootstepSounds>();
}

}  // namespace game

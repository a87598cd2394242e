/*
 * Runs the type registration of twelve subsystems one after another, core first and saves last, so
 * that a single call made before a scene is read covers them all; a new subsystem's function has
 * to be added to this list.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/chase/ChaseTypes.h"
#include "game/core/CoreTypes.h"
#include "game/hud/HudTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/save/SaveTypes.h"
#include "game/scenes/ScenesTypes.h"
#include "game/store/StoreTypes.h"
#include "game/tasks/TasksTypes.h"
#include "game/world/WorldTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterPlayerTypes();
    RegisterInteractionTypes();
    RegisterHudTypes();
    RegisterTasksTypes();
    RegisterInventoryTypes();
    RegisterWorldTypes();
    RegisterChaseTypes();
    RegisterStoreTypes();
    RegisterScenesTypes();
    RegisterAdsTypes();
    RegisterSaveTypes();
}

}  // namespace game

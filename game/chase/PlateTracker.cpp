/*
 * Hands its spawn point to the manager on destruction, telling it which place lost its plate; with
 * no manager, nothing happens.
 */
#include "game/chase/PlateTracker.h"

#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"

#include "game/chase/BreakableObjectsManager.h"

void PlateTracker::Bind(hw::TypeBuilder<PlateTracker>& b) {
    b.Field("manager", &PlateTracker::manager);
    b.Field("spawnPoint", &PlateTracker::spawnPoint);
}

void PlateTracker::OnDestroy() {
    if (auto* owner = manager.Get()) owner->OnPlateDestroyed(spawnPoint.Get());
}

/*
 * Fills each spawn point with a plate and refills it after a delay. Start and RespawnAfterDelay
 * both go through SpawnPlate, which records the plate in activePlates under the point's id;
 * OnPlateDestroyed removes that entry and starts the delay. An entry therefore means the point's
 * plate has not yet been reported destroyed.
 */
#include "game/chase/BreakableObjectsManager.h"

#include "platform/loader/Template.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"

#include "game/chase/PlateTracker.h"

void BreakableObjectsManager::Bind(hw::TypeBuilder<BreakableObjectsManager>& b) {
    b.Field("plateTemplate", &BreakableObjectsManager::plateTemplate);
    b.Field("spawnPoints", &BreakableObjectsManager::spawnPoints);
    b.Field("respawnTime", &BreakableObjectsManager::respawnTime);
    // activePlates (std::map<hw::ObjectId, hw::Ref<hw::SceneObject>>) is run-time state with no
    // scene form.
    b.Method("OnPlateDestroyed", &BreakableObjectsManager::OnPlateDestroyed);
}

void BreakableObjectsManager::Start() {
    for (const hw::Ref<hw::Transform>& point : spawnPoints) {
        if (!point) continue;
        if (activePlates.count(point->GetInstanceID()) != 0) continue;  // listed twice
        SpawnPlate(point.Get());
    }
}

void BreakableObjectsManager::SpawnPlate(hw::Transform* point) {
    hw::SceneObject* plate = plateTemplate
                                 ? hw::Instantiate(plateTemplate, point->position(), point->rotation())
                                 : nullptr;
    if (!plate) {
        hw::Debug::LogError("BreakableObjectsManager on '" + gameObject()->name() +
                            "' cannot spawn a plate: plateTemplate is unset or faulty");
        // Leaves no entry in activePlates, and nothing tries this point again later.
        return;
    }
    activePlates[point->GetInstanceID()] = plate;
    auto* tracker = plate->AddComponent<PlateTracker>();
    // The tracker gets the same point whose id keys the map, which is what OnPlateDestroyed needs
    // to find the entry.
    tracker->manager = this;
    tracker->spawnPoint = point;
}

void BreakableObjectsManager::OnPlateDestroyed(hw::Transform* spawnPoint) {
    if (!spawnPoint) return;
    auto it = activePlates.find(spawnPoint->GetInstanceID());
    if (it == activePlates.end()) return;
    // Erased before the wait begins, so a second report for the same point finds no entry and
    // can't start a second respawn.
    activePlates.erase(it);
    StartRoutine(RespawnAfterDelay(spawnPoint));
}

// Holds the point by Ref because it may be gone after the wait; then no plate is made.
hw::Routine BreakableObjectsManager::RespawnAfterDelay(hw::Ref<hw::Transform> spawnPoint) {
    co_await hw::WaitForSeconds{respawnTime};
    if (spawnPoint) SpawnPlate(spawnPoint.Get());
}

/*
 * Hands out random places in the town from three bound lists, to callers that reach it through the
 * static Instance set in Awake. The getters share one picking helper, which logs and returns null
 * when it has no point to give. The door and target getters pass that null on, so their callers
 * must check; the spawn getter falls back to the manager's own position.
 */
#include "game/world/CityPointsManager.h"

#include <cstddef>
#include <string>

#include "platform/log/Debug.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"

namespace Hestrel {

namespace {

// Applied to x and z separately, so spawns fill a 3 by 3 square around the point, with its height
// unchanged.
constexpr float kSpawnSpread = 1.5f;

// A uniform pick; empty lists and vanished points are scene faults, logged by name.
hw::Transform* Pick(const std::vector<hw::Ref<hw::Transform>>& points, const char* list) {
    if (points.empty()) {
        hw::Debug::LogWarning(std::string("CityPointsManager: ") + list + " is empty");
        return nullptr;
    }
    // The integer range leaves out its upper bound: 4 points give an index from 0 to 3.
    const int index = hw::Random::Range(0, static_cast<int>(points.size()));
    hw::Transform* point = points[static_cast<std::size_t>(index)].Get();
    if (!point)
        hw::Debug::LogWarning(std::string("CityPointsManager: ") + list + " entry " +
                            std::to_string(index) + " is missing");
    return point;
}

}  // namespace

void CityPointsManager::Awake() { Instance = this; }

hw::Vector3 CityPointsManager::GetRandomSpawnPoint() {
    hw::Transform* point = Pick(SpawnPoints, "SpawnPoints");
    hw::Vector3 position = point ? point->position() : transform()->position();
    position.x += hw::Random::Range(-kSpawnSpread, kSpawnSpread);
    position.z += hw::Random::Range(-kSpawnSpread, kSpawnSpread);
    return position;
}

hw::Transform* CityPointsManager::GetRandomTargetPoint() { return Pick(TargetPoints, "TargetPoints"); }

hw::Transform* CityPointsManager::GetRandomDoor() { return Pick(Doors, "Doors"); }

void CityPointsManager::Bind(hw::TypeBuilder<CityPointsManager>& b) {
    b.Field("SpawnPoints", &CityPointsManager::SpawnPoints);
    b.Field("TargetPoints", &CityPointsManager::TargetPoints);
    b.Field("Doors", &CityPointsManager::Doors);
    b.Method("GetRandomSpawnPoint", &CityPointsManager::GetRandomSpawnPoint);
    b.Method("GetRandomTargetPoint", &CityPointsManager::GetRandomTargetPoint);
    b.Method("GetRandomDoor", &CityPointsManager::GetRandomDoor);
}

}  // namespace Hestrel

#pragma once
// CityPointsManager: the town's named places: spawn points, target points and house doors.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class CityPointsManager : public hw::Component {
public:
    static inline hw::Ref<CityPointsManager> Instance;

    std::vector<hw::Ref<hw::Transform>> SpawnPoints;
    std::vector<hw::Ref<hw::Transform>> TargetPoints;
    std::vector<hw::Ref<hw::Transform>> Doors;

    hw::Vector3 GetRandomSpawnPoint();
    hw::Transform* GetRandomTargetPoint();
    hw::Transform* GetRandomDoor();

    void Awake() override;

    static void Bind(hw::TypeBuilder<CityPointsManager>& b);
};

}  // namespace Hestrel

#pragma once
// PlateTracker: tells its manager when its spawned plate is destroyed.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class BreakableObjectsManager;

class PlateTracker : public hw::Component {
public:
    hw::Ref<BreakableObjectsManager> manager;
    hw::Ref<hw::Transform> spawnPoint;

    void OnDestroy() override;

    static void Bind(hw::TypeBuilder<PlateTracker>& b);
};

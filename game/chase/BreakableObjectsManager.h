#pragma once
// BreakableObjectsManager: one plate per spawn point, replaced respawnTime seconds after it
// is destroyed.

#include <map>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

namespace hw {
class Template;
template <class T>
class TypeBuilder;
}  // namespace hw

class BreakableObjectsManager : public hw::Component {
public:
    hw::AssetRef<hw::Template> plateTemplate;
    std::vector<hw::Ref<hw::Transform>> spawnPoints;
    float respawnTime = 10;

private:
    std::map<hw::ObjectId, hw::Ref<hw::SceneObject>> activePlates;  // by spawn point id

    void SpawnPlate(hw::Transform* point);
    hw::Routine RespawnAfterDelay(hw::Ref<hw::Transform> spawnPoint);

public:
    void OnPlateDestroyed(hw::Transform* spawnPoint);

    void Start() override;

    static void Bind(hw::TypeBuilder<BreakableObjectsManager>& b);
};

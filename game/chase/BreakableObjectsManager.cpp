#include "game/chase/BreakableObjectsManager.h"

#include "platform/core/Transform.h"
#include "platform/loader/Template.h"
#include "platform/reflect/TypeBuilder.h"

void BreakableObjectsManager::Bind(hw::TypeBuilder<BreakableObjectsManager>& b) {
    b.Field("plateTemplate", &BreakableObjectsManager::plateTemplate);
    b.Field("spawnPoints", &BreakableObjectsManager::spawnPoints);
    b.Field("respawnTime", &BreakableObjectsManager::respawnTime);
    // activePlates (std::map<hw::ObjectId, hw::Ref<hw::SceneObject>>) is run-time state with no
    // scene form.
    b.Method("OnPlateDestroyed", &BreakableObjectsManager::OnPlateDestroyed);
}

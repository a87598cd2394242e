/*
 * TaskItem goes through data-asset registration, while TaskItemUI and TaskManager are registered
 * by asking the type registry for them.
 */
#include "game/tasks/TasksTypes.h"

#include "platform/loader/DataAsset.h"
#include "platform/objects/TypeBuilder.h"

#include "game/tasks/TaskItem.h"
#include "game/tasks/TaskItemUI.h"
#include "game/tasks/TaskManager.h"

namespace game {

void RegisterTasksTypes() {
    hw::RegisterDataAsset<TaskItem>();
    hw::TypeRegistry::Get<TaskItemUI>();
    hw::TypeRegistry::Get<TaskManager>();
}

}  // namespace game

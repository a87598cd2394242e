#include "game/tasks/TaskManager.h"

#include "platform/core/SceneObject.h"
#include "platform/loader/Template.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Sprite.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/tasks/TaskItemUI.h"

void TaskManager::Bind(hw::TypeBuilder<TaskManager>& b) {
    b.Field("Tasks", &TaskManager::Tasks);
    b.Field("TaskUIs", &TaskManager::TaskUIs);
    b.Field("TaskTemplate", &TaskManager::TaskTemplate);
    b.Field("Panel_Task", &TaskManager::Panel_Task).Required();
    b.Field("Sprite_Tick", &TaskManager::Sprite_Tick);
    b.Field("AssignTheTaskOnStart", &TaskManager::AssignTheTaskOnStart);
    b.Field("ResetOnStart", &TaskManager::ResetOnStart);
    b.Method("AssignTask", &TaskManager::AssignTask);
    b.Method("CheckTask", &TaskManager::CheckTask);
    b.Method("ReverseCheckTask", &TaskManager::ReverseCheckTask);
    b.Method("DoneTask", &TaskManager::DoneTask);
    b.Method("UnDoneTask", &TaskManager::UnDoneTask);
    b.Method("RemoveTarget", &TaskManager::RemoveTarget);
    b.Singleton<Hestrel::AdvancedGameManager>();
    b.Singleton<Hestrel::AudioManager>();
}

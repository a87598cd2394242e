// Placeholders of the tasks subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/tasks/TaskManager.h"

// TaskManager

void TaskManager::AssignTask(int /*taskID*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::AssignTask");
}

void TaskManager::CheckTask(std::string /*objectiveName*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::CheckTask");
}

void TaskManager::ReverseCheckTask(std::string /*objectiveName*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::ReverseCheckTask");
}

void TaskManager::DoneTask(int /*taskID*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::DoneTask");
}

void TaskManager::UnDoneTask(int /*taskID*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::UnDoneTask");
}

void TaskManager::RemoveTarget() {
    hw::Debug::LogWarning("not built yet: TaskManager::RemoveTarget");
}

void TaskManager::Awake() {
    hw::Debug::LogWarning("not built yet: TaskManager::Awake");
}

void TaskManager::Start() {
    hw::Debug::LogWarning("not built yet: TaskManager::Start");
}

hw::Routine TaskManager::WaitAndAssign(int /*taskID*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::WaitAndAssign");
    co_return;
}

hw::Routine TaskManager::TaskDone(int /*taskID*/) {
    hw::Debug::LogWarning("not built yet: TaskManager::TaskDone");
    co_return;
}

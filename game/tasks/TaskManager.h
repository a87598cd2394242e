#pragma once
// TaskManager: the task chain. Assigns tasks 3 s after their turn, counts objectives by name
// in ID order, saves each task's progress at once, pays the reward, fires the start and end
// messages on named scene objects and points the target pointer at the marker.
//
// Progress on a task not yet assigned (a box binned, a key picked up before its turn) is
// kept for this run and counts the moment the task is assigned; such a task is never
// finished unseen, so the chain cannot stop on it.

#include <map>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"

#include "game/tasks/TaskItem.h"

namespace hw {
class Sprite;
class Template;
template <class T>
class TypeBuilder;
}  // namespace hw

class TaskItemUI;

class TaskManager : public hw::Component {
public:
    static inline hw::Ref<TaskManager> Instance;

    std::vector<hw::AssetRef<TaskItem>> Tasks;
    std::vector<hw::Ref<TaskItemUI>> TaskUIs;
    hw::AssetRef<hw::Template> TaskTemplate;
    hw::Ref<hw::SceneObject> Panel_Task;
    hw::AssetRef<hw::Sprite> Sprite_Tick;
    bool AssignTheTaskOnStart = true;
    bool ResetOnStart = true;

    void AssignTask(int taskID);
    void CheckTask(std::string objectiveName);
    void ReverseCheckTask(std::string objectiveName);
    void DoneTask(int taskID);
    void UnDoneTask(int taskID);
    void RemoveTarget();

    void Awake() override;
    void Start() override;

    static void Bind(hw::TypeBuilder<TaskManager>& b);

private:
    hw::Routine WaitAndAssign(int taskID);
    hw::Routine TaskDone(int taskID);

    TaskItem* FindTask(int taskID) const;  // first with this ID
    TaskItemUI* FindRow(int taskID) const;  // first with this ID
    void BuildRow(const TaskItem& task);
    void SetCounters(int taskID, int amount);
    // Not done, and every task with a lower ID done.
    bool MayProgress(const TaskItem& task) const;
    // Early progress on an unlisted task: `step` -1 for an action, +1 taken back.
    void Bank(const TaskItem& task, int step);

    std::map<int, int> early_;  // units of early progress by task ID
};

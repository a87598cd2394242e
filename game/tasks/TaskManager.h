#pragma once
// TaskManager: the task chain. Assigns tasks 3 s after their turn, counts objectives by name
// in ID order, saves each task's progress at once, pays the reward, fires the start and end
// messages on named scene objects and points the target pointer at the marker.
//
// Progress on a task not yet assigned (a box binned, a key picked up before its turn) is
// saved and counts the moment the task is assigned; such a task is never finished unseen,
// so the chain cannot stop on it.
//
// Kept across starts (ResetOnStart off), the chain also mends itself on start: a task found
// done whose reward and end event a quit cut short gets them then, and the lowest task not
// done is assigned, so no moment of quitting stops the chain. A finish (its reward, its end
// event and the row put away) is one durable save.

#include <map>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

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
    // Once the house is back (a frame on), ends the tasks found done but not ended.
    hw::Routine EndInterrupted();
    void PayAndEnd(const TaskItem& task);

    TaskItem* FindTask(int taskID) const;  // first with this ID
    TaskItemUI* FindRow(int taskID) const;  // first with this ID
    void BuildRow(const TaskItem& task);
    void SetCounters(int taskID, int amount);
    // Not done, and every task with a lower ID done.
    bool MayProgress(const TaskItem& task) const;
    // Early progress on an unlisted task: `step` -1 for an action, +1 taken back.
    void Bank(const TaskItem& task, int step);
    // What was done before the task's turn counts now; false when its turn has not come.
    bool CountBanked(TaskItem& task);

    std::map<int, int> early_;  // units of early progress by task ID
};

/*
 * Runs the chain of tasks, from assignment through counting to the reward. CheckTask and
 * ReverseCheckTask turn an objective's name into DoneTask and UnDoneTask calls, which move Amount
 * down or up; at zero, TaskDone pays and hands the next ID to WaitAndAssign. Work on a task that
 * has no row yet is banked in early_ and counted by CountBanked at assignment. Progress is saved
 * at each step under keys made from the task's ID, and Start rebuilds the rows and the chain from
 * them.
 */
#include "game/tasks/TaskManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/loader/Template.h"
#include "platform/log/Debug.h"
#include "platform/math/Color.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/render/Sprite.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"
#include "game/core/CollactableType.h"
#include "game/core/SaveKeys.h"
#include "game/hud/AudioManager.h"
#include "game/player/TargetPointer.h"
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

namespace {

// Tasks are shared data assets whose progress fields are run-time state: every holder of
// the asset sees the same progress, as in the editor that authors them.
TaskItem* Mutable(const hw::AssetRef<TaskItem>& ref) {
    return const_cast<TaskItem*>(ref.Get());  // NOLINT: made non-const by its loader
}

// Sends `message` to the active scene object named `objectName`; empty or missing is skipped.
void FireEvent(const std::string& objectName, const std::string& message) {
    if (objectName.empty() || message.empty()) return;
    hw::World* world = hw::World::Current();
    if (!world) return;
    if (hw::SceneObject* target = world->Find(objectName)) target->SendMessage(message);
}

// If no object has that name, the pointer keeps its present target. The log line then shows the
// requested name instead of the object's own.
void PointAt(const std::string& markerName, bool logName) {
    hw::World* world = hw::World::Current();
    hw::SceneObject* marker = world ? world->Find(markerName) : nullptr;
    if (logName) hw::Debug::Log(marker ? marker->name() : markerName);
    if (!marker) return;
    if (auto* pointer = Hestrel::TargetPointer::Instance.Get()) {
        pointer->SetEnabled(true);
        pointer->PointedTarget = marker;
    }
}

}  // namespace

// The first match wins, so two tasks with one ID would leave the second out of reach. Unset
// entries are skipped.
TaskItem* TaskManager::FindTask(int taskID) const {
    for (const auto& ref : Tasks)
        if (TaskItem* task = Mutable(ref); task && task->ID == taskID) return task;
    return nullptr;
}

// TaskDone hides a finished row but leaves it in TaskUIs, so it is still found here and
// WaitAndAssign will not build a second one.
TaskItemUI* TaskManager::FindRow(int taskID) const {
    for (const auto& row : TaskUIs)
        if (TaskItemUI* ui = row.Get(); ui && ui->ID == taskID) return ui;
    return nullptr;
}

// A row that cannot be built is not listed, so FindRow keeps missing it and DoneTask banks the
// task's progress instead of counting it.
void TaskManager::BuildRow(const TaskItem& task) {
    hw::SceneObject* spawned =
        TaskTemplate ? hw::Instantiate(TaskTemplate, Panel_Task ? Panel_Task->transform() : nullptr)
                     : nullptr;
    TaskItemUI* row = spawned ? spawned->GetComponent<TaskItemUI>() : nullptr;
    if (!row) {
        hw::Debug::LogError("TaskManager on '" + gameObject()->name() +
                            "' cannot build a task row: TaskTemplate is unset or has no TaskItemUI");
        return;
    }
    // Named after its task, so each row can be told apart (TaskRow4).
    spawned->SetName("TaskRow" + std::to_string(task.ID));
    if (auto* text = row->Description.Get()) text->text = task.Description;
    if (auto* image = row->Image.Get()) image->sprite = task.Icon;
    row->ID = task.ID;
    // The badge appears only when more than one unit is left as the row is built: an Amount of 3
    // shows "3", an Amount of 1 shows no number.
    if (auto* badge = row->Counter_Image.Get()) badge->gameObject()->SetActive(task.Amount > 1);
    if (task.Amount > 1)
        if (auto* counter = row->Counter_Text.Get()) counter->text = std::to_string(task.Amount);
    TaskUIs.push_back(row);
}

void TaskManager::SetCounters(int taskID, int amount) {
    for (const auto& row : TaskUIs)
        if (TaskItemUI* ui = row.Get(); ui && ui->ID == taskID)
            if (auto* counter = ui->Counter_Text.Get()) counter->text = std::to_string(amount);
}

// Only the unfinished task with the lowest ID may move. With task 1 done and 2 and 3 open, 2 may
// progress and 3 must wait, whatever their order in Tasks.
bool TaskManager::MayProgress(const TaskItem& task) const {
    if (task.isDone) return false;
    for (const auto& ref : Tasks)
        if (const TaskItem* other = ref.Get(); other && other->ID < task.ID && !other->isDone)
            return false;
    return true;
}

// The step has the sign of a change to Amount, so -1 means a unit was done and raises the bank,
// while +1 takes one back. The bank stays between 0 and TotalAmount: for a task of 3, four calls
// with -1 leave 3, and one with +1 then leaves 2.
void TaskManager::Bank(const TaskItem& task, int step) {
    // Indexing creates a zero entry for a task not seen before; CountBanked copes with that, as it
    // counts no units for it.
    int& early = early_[task.ID];
    const int before = early;
    if (step < 0) {
        if (early < task.TotalAmount) ++early;  // more than a task needs counts once
    } else if (early > 0) {
        --early;
    }
    if (early == before) return;
    // An empty bank has no key at all, so a stored value stands for at least one unit.
    if (early > 0) hw::PlayerPrefs::SetInt(game::SaveKeys::TaskEarly(task.ID), early);
    else hw::PlayerPrefs::DeleteKey(game::SaveKeys::TaskEarly(task.ID));
    hw::PlayerPrefs::Save();
}

// Moves banked units into the task's count. Returns false, with the bank kept, only when there is
// an entry but MayProgress refuses it.
bool TaskManager::CountBanked(TaskItem& task) {
    const auto early = early_.find(task.ID);
    if (early == early_.end()) return true;
    if (!MayProgress(task)) return false;
    // Copied first, because the erase makes the iterator unusable. The bank is emptied before
    // anything is counted, so its units cannot be counted twice.
    int units = early->second;
    early_.erase(early);
    hw::PlayerPrefs::DeleteKey(game::SaveKeys::TaskEarly(task.ID));
    // All but a finishing unit at once, so the count and the bank go in one save.
    const int now = std::min(units, task.Amount - 1);
    if (now > 0) {
        task.Amount -= now;
        units -= now;
        hw::PlayerPrefs::SetInt(game::SaveKeys::TaskAmount(task.ID), task.Amount);
        SetCounters(task.ID, task.Amount);
    }
    if (units > 0) DoneTask(task.ID);
    hw::PlayerPrefs::Save();
    return true;
}

void TaskManager::AssignTask(int taskID) { StartRoutine(WaitAndAssign(taskID)); }

// Counts one unit for every open, assigned row with this objective name. If there is none, the
// unit is banked for each unfinished task of that name without a row, so two such tasks both gain
// one.
void TaskManager::CheckTask(std::string objectiveName) {
    bool listed = false;
    // Index walk: a finishing task may not add rows, but stay safe if the list grows.
    for (std::size_t i = 0; i < TaskUIs.size(); ++i) {
        TaskItemUI* row = TaskUIs[i].Get();
        if (!row) continue;
        const TaskItem* task = FindTask(row->ID);
        if (task && !task->isDone && task->isAssigned && task->ObjectiveName == objectiveName) {
            listed = true;
            DoneTask(row->ID);
        }
    }
    if (listed) return;  // an action counts for the task in hand, not for one to come too
    for (const auto& ref : Tasks)
        if (const TaskItem* task = ref.Get();
            task && !task->isDone && !FindRow(task->ID) && task->ObjectiveName == objectiveName)
            Bank(*task, -1);
}

// Mirrors CheckTask to take a unit back: open rows need one more, and only if there are none do
// the banks of tasks without a row go down.
void TaskManager::ReverseCheckTask(std::string objectiveName) {
    bool listed = false;
    for (std::size_t i = 0; i < TaskUIs.size(); ++i) {
        TaskItemUI* row = TaskUIs[i].Get();
        if (!row) continue;
        const TaskItem* task = FindTask(row->ID);
        if (task && !task->isDone && task->isAssigned && task->ObjectiveName == objectiveName) {
            listed = true;
            UnDoneTask(row->ID);
        }
    }
    if (listed) return;
    for (const auto& ref : Tasks)
        if (const TaskItem* task = ref.Get();
            task && !task->isDone && !FindRow(task->ID) && task->ObjectiveName == objectiveName)
            Bank(*task, +1);
}

// Counts one unit, and the last one finishes the task. From Amount 2, the first call saves 1 and
// updates the row; the second marks the task done and starts TaskDone.
void TaskManager::DoneTask(int taskID) {
    TaskItem* task = FindTask(taskID);
    if (!task || task->isDone) return;
    // Without its row a finish would pay nothing and stop the chain: keep it for later.
    if (!FindRow(taskID)) {
        Bank(*task, -1);
        return;
    }
    // The task has a row but an earlier one is still open: the unit is dropped, not banked.
    if (!MayProgress(*task)) return;
    task->Amount = task->Amount > 0 ? task->Amount - 1 : 0;
    if (task->Amount > 0) {
        hw::PlayerPrefs::SetInt(game::SaveKeys::TaskAmount(taskID), task->Amount);
        hw::PlayerPrefs::Save();
        SetCounters(taskID, task->Amount);
        return;
    }
    // Done is saved before the reward is paid. If the game quits during TaskDone's wait, the done
    // mark without an ended mark tells the next Start to pay it through EndInterrupted.
    task->isDone = true;
    hw::PlayerPrefs::SetInt(game::SaveKeys::TaskDone(taskID), 1);
    hw::PlayerPrefs::Save();
    StartRoutine(TaskDone(taskID));
}

// Raises the count by one, and TotalAmount is no ceiling: a task with 1 left then needs 2. A
// finished task is not reopened.
void TaskManager::UnDoneTask(int taskID) {
    TaskItem* task = FindTask(taskID);
    if (!task || task->isDone) return;
    if (!FindRow(taskID)) {
        Bank(*task, +1);
        return;
    }
    if (!MayProgress(*task)) return;
    if (task->Amount < INT_MAX) ++task->Amount;  // a damaged store at the limit stays there
    hw::PlayerPrefs::SetInt(game::SaveKeys::TaskAmount(taskID), task->Amount);
    hw::PlayerPrefs::Save();
    SetCounters(taskID, task->Amount);
}

// Clears the target but leaves the pointer enabled; PointAt gives it a new one.
void TaskManager::RemoveTarget() {
    if (auto* pointer = Hestrel::TargetPointer::Instance.Get()) pointer->PointedTarget = {};
}

void TaskManager::Awake() { Instance = this; }

void TaskManager::Start() {
    if (ResetOnStart) {
        for (const auto& ref : Tasks) {
            TaskItem* task = Mutable(ref);
            if (!task) continue;
            task->isAssigned = false;
            task->isDone = false;
            hw::PlayerPrefs::DeleteKey(game::SaveKeys::TaskDone(task->ID));
            hw::PlayerPrefs::DeleteKey(game::SaveKeys::TaskAssigned(task->ID));
            hw::PlayerPrefs::DeleteKey(game::SaveKeys::TaskEnded(task->ID));
            hw::PlayerPrefs::DeleteKey(game::SaveKeys::TaskEarly(task->ID));
        }
    }
    for (const auto& ref : Tasks) {
        TaskItem* task = Mutable(ref);
        if (!task) continue;
        // The asset may still hold progress from an earlier run of the scene, so the saved values
        // replace it before any row is built. A done task keeps its Amount, which is not counted
        // any more.
        task->isDone = hw::PlayerPrefs::GetInt(game::SaveKeys::TaskDone(task->ID), 0) != 0;
        if (!task->isDone)
            task->Amount = hw::PlayerPrefs::GetInt(game::SaveKeys::TaskAmount(task->ID), task->TotalAmount);
        task->isAssigned = hw::PlayerPrefs::GetInt(game::SaveKeys::TaskAssigned(task->ID), 0) != 0;
    }
    bool interrupted = false;
    for (const auto& ref : Tasks) {
        const TaskItem* task = ref.Get();
        if (!task) continue;
        if (task->isDone) {
            // Done without the ended mark means the game closed before the reward was paid.
            interrupted = interrupted || hw::PlayerPrefs::GetInt(game::SaveKeys::TaskEnded(task->ID), 0) == 0;
            continue;
        }
        const int early = hw::PlayerPrefs::GetInt(game::SaveKeys::TaskEarly(task->ID), 0);
        // Banks are reloaded only for tasks not yet assigned, and capped: a saved 9 for a task of
        // 4 loads as 4.
        if (!task->isAssigned && early > 0) early_[task->ID] = std::min(early, task->TotalAmount);
        if (!task->isAssigned) continue;
        BuildRow(*task);
        // Sent again at every load while the task is assigned and open, so the receiver must bear
        // repeats.
        FireEvent(task->Starting_SceneObject, task->Starting_Event_Name);
        if (task->ShowMarker && !task->MarkerName.empty()) PointAt(task->MarkerName, false);
    }
    if (interrupted) StartRoutine(EndInterrupted());
    if (!AssignTheTaskOnStart) return;
    // The lowest task not done: after a quit between a finish and the next assignment the
    // chain goes on from there rather than stopping.
    const TaskItem* lowest = nullptr;
    for (const auto& ref : Tasks)
        if (const TaskItem* task = ref.Get(); task && !task->isDone && (!lowest || task->ID < lowest->ID))
            lowest = task;
    // If this task was already assigned, its row was built above and WaitAndAssign stops when it
    // finds it.
    if (lowest) StartRoutine(WaitAndAssign(lowest->ID));
}

// Pays and ends the tasks that were finished but not yet rewarded when the game last closed. It
// waits a frame first, so Start has run to its end before end events go out.
hw::Routine TaskManager::EndInterrupted() {
    co_await hw::NextFrame{};
    hw::PlayerPrefs::Batch batch;
    // Gathered before any payment and sorted by ID, so rewards and end events follow the chain and
    // not the order of Tasks: 5 and 2 are ended as 2, then 5.
    std::vector<const TaskItem*> done;
    for (const auto& ref : Tasks)
        if (const TaskItem* task = ref.Get();
            task && task->isDone && hw::PlayerPrefs::GetInt(game::SaveKeys::TaskEnded(task->ID), 0) == 0)
            done.push_back(task);
    std::sort(done.begin(), done.end(), [](const TaskItem* a, const TaskItem* b) { return a->ID < b->ID; });
    for (const TaskItem* task : done) {
        PayAndEnd(*task);
        FireEvent(task->End_SceneObject, task->End_Event_Name);
    }
}

// The ended mark goes in with the reward, so EndInterrupted will not pay the task again. Both
// callers hold a Batch, which keeps the two in one save. Rewards of zero or less are skipped.
void TaskManager::PayAndEnd(const TaskItem& task) {
    hw::PlayerPrefs::SetInt(game::SaveKeys::TaskEnded(task.ID), 1);
    if (auto* manager = Hestrel::AdvancedGameManager::Instance.Get()) {
        if (task.CoinAmount > 0) manager->Get(Hestrel::CollactableType::Money, task.CoinAmount);
        if (task.ExperienceAmount > 0) manager->Get(Hestrel::CollactableType::Experience, task.ExperienceAmount);
    }
    hw::PlayerPrefs::Save();
}

// Assigns a task after three seconds. The task and its saved state are read after the wait, since
// either may have changed meanwhile. If two calls for one ID overlap, the later one finds the row
// and stops.
hw::Routine TaskManager::WaitAndAssign(int taskID) {
    co_await hw::WaitForSeconds{3.0f};
    TaskItem* task = FindTask(taskID);
    if (!task) co_return;
    task->isDone = hw::PlayerPrefs::GetInt(game::SaveKeys::TaskDone(taskID), 0) != 0;
    task->Amount = hw::PlayerPrefs::GetInt(game::SaveKeys::TaskAmount(taskID), task->TotalAmount);
    if (task->isDone) co_return;
    if (FindRow(taskID)) co_return;
    // The assignment and what it counts at once: one save.
    hw::PlayerPrefs::Batch batch;
    if (auto* audio = Hestrel::AudioManager::Instance.Get()) audio->Play_ObjectiveAssigned();
    BuildRow(*task);
    hw::PlayerPrefs::SetInt(game::SaveKeys::TaskAssigned(taskID), 1);
    hw::PlayerPrefs::Save();
    FireEvent(task->Starting_SceneObject, task->Starting_Event_Name);
    task->isAssigned = true;
    if (task->ShowMarker && !task->MarkerName.empty()) PointAt(task->MarkerName, true);
    // Comes after BuildRow because a banked finishing unit goes through DoneTask, which would only
    // bank it again if there were no row.
    CountBanked(*task);
}

// Shows the tick, pays after two seconds and starts the next assignment one second later. With
// WaitAndAssign's own three seconds, the next row appears about six seconds after the finish.
hw::Routine TaskManager::TaskDone(int taskID) {
    TaskItem* task = FindTask(taskID);
    // Held as a reference across the wait and resolved again before use, in case the row is
    // destroyed meanwhile.
    hw::Ref<TaskItemUI> row = FindRow(taskID);
    if (!task || !row) co_return;
    if (auto* image = row->Image.Get()) image->sprite = Sprite_Tick;
    if (auto* text = row->Description.Get()) text->color = hw::Color(0, 1, 0, 1);
    // Nothing is left to count beside the tick.
    if (auto* badge = row->Counter_Image.Get()) badge->gameObject()->SetActive(false);
    RemoveTarget();
    co_await hw::WaitForSeconds{2.0f};
    task = FindTask(taskID);
    if (!task) co_return;
    {
        // The reward, the mark that it was paid and what the end event changes: one save.
        hw::PlayerPrefs::Batch batch;
        PayAndEnd(*task);
        if (TaskItemUI* ui = row.Get()) ui->gameObject()->SetActive(false);
        if (auto* audio = Hestrel::AudioManager::Instance.Get()) audio->Play_ObjectiveCompleted();
        FireEvent(task->End_SceneObject, task->End_Event_Name);
    }
    // Read before the last wait, so the task is not touched after it. The batch has closed by now
    // too and is not held open across frames.
    const int next = task->NextTaskIDToAssign;
    co_await hw::WaitForSeconds{1.0f};
    if (next != 0) StartRoutine(WaitAndAssign(next));
}

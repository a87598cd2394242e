// The task chain: timed assignment, counting in ID order, saved progress, the finish and
// its reward, events on named objects, and the next task.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/loader/Template.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/hud/HudRig.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

#include "game/core/SaveKeys.h"
#include "game/tasks/TaskItem.h"
#include "game/tasks/TaskItemUI.h"
#include "game/tasks/TaskManager.h"

namespace {

namespace keys = game::SaveKeys;

// Records the messages a task event sends it.
class EventProbe : public hw::Component {
public:
    // Writes down the receiver's name with the call, so one probe type can tell the start event on
    // Door from the end event on Gate.
    void Open() { hwtest::Trace().push_back(gameObject()->name() + ".Open"); }
    // Task events name their method as text, so Open has to be bound under the same spelling.
    static void Bind(hw::TypeBuilder<EventProbe>& b) { b.Method("Open", &EventProbe::Open); }
};

// Describes one task for Make. A `next` of 0 marks the end of a chain, and `coins` is the reward.
struct Spec {
    int id;
    int total;
    std::string objective;
    int next = 0;
    int coins = 0;
};

class TaskManagerTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        // The trace is shared by all tests in the process, so it is emptied before anything is
        // counted.
        hwtest::Trace().clear();
        rig = std::make_unique<hudtest::HudRig>(world);
        hw::TypeRegistry::Get<EventProbe>();
        // The names must match the Starting_SceneObject and End_SceneObject set in Make, since
        // events find their target by name.
        world.CreateObject("Door")->AddComponent<EventProbe>();
        world.CreateObject("Gate")->AddComponent<EventProbe>();
    }

    // Writes a task row as JSON and loads it back, so the rows in these tests are built from a
    // real template file.
    static std::shared_ptr<hw::Template> RowTemplate() {
        // A folder of its own: tests run side by side in separate processes.
        const hw::testing::TempDir dir;
        const std::filesystem::path file = dir.File("Row.json");
        FILE* f = std::fopen(file.string().c_str(), "w");
        // The ids tie the row's fields to its children. The count sits inside the badge, so hiding
        // the badge hides the number with it.
        std::fputs(R"({"name": "Row", "components": [{"type": "TaskItemUI",
            "Description": "desc", "Counter_Text": "count", "Image": "icon", "Counter_Image": "badge"}],
            "children": [
              {"id": "desc", "name": "Desc", "components": [{"type": "Text"}]},
              {"id": "icon", "name": "Icon", "components": [{"type": "Image"}]},
              {"id": "badge", "name": "Badge", "components": [{"type": "Image"}],
               "children": [{"id": "count", "name": "Count", "components": [{"type": "Text"}]}]}]})",
                   f);
        // Closed before loading, because the text may still be in the stream's buffer until then.
        std::fclose(f);
        std::string error;
        auto tpl = hw::Template::LoadFile(file.string(), "Row.json", error);
        EXPECT_TRUE(tpl) << error;
        return tpl;
    }

    // A manager over fresh task assets; its first frame runs on the next step.
    TaskManager* Make(const std::vector<Spec>& specs, bool reset = true) {
        hw::SceneObject* panel = world.CreateObject("Panel_Task");
        auto* m = world.CreateObject("Tasks")->AddComponent<TaskManager>();
        m->Panel_Task = panel;
        m->TaskTemplate = hw::AssetRef<hw::Template>("Row.json", RowTemplate());
        m->ResetOnStart = reset;
        for (const Spec& s : specs) {
            auto task = std::make_shared<TaskItem>();
            task->ID = s.id;
            task->TotalAmount = s.total;
            task->ObjectiveName = s.objective;
            task->NextTaskIDToAssign = s.next;
            task->CoinAmount = s.coins;
            task->Description = "Task " + std::to_string(s.id);
            // Every task uses the same two targets, so Trace("Door.Open") and Trace("Gate.Open")
            // count events over all tasks together.
            task->Starting_SceneObject = "Door";
            task->Starting_Event_Name = "Open";
            task->End_SceneObject = "Gate";
            task->End_Event_Name = "Open";
            m->Tasks.emplace_back("task" + std::to_string(s.id), task);
        }
        return m;
    }
    // Returns null when the task has no row yet, which tests use to show that it is not assigned.
    // Count and Badge need a real row, so check for null before calling them.
    static TaskItemUI* Row(TaskManager* m, int id) {
        for (auto& r : m->TaskUIs)
            if (r && r->ID == id) return r.Get();
        return nullptr;
    }
    static std::string Count(TaskItemUI* row) { return row->Counter_Text->text; }
    static bool Badge(TaskItemUI* row) { return row->Counter_Image->gameObject()->activeSelf(); }
    // Counts exact matches, so a test can tell an event that fired once from one that fired twice.
    static int Trace(const std::string& entry) {
        int n = 0;
        for (auto& e : hwtest::Trace()) n += e == entry;
        return n;
    }

    std::unique_ptr<hudtest::HudRig> rig;
};

TEST_F(TaskManagerTest, AChainOfThreeCountsDownFinishesAndAssignsTheNextSixSecondsLater) {
    hw::PlayerPrefs::SetInt(keys::Money, 100);
    TaskManager* m = Make({{1, 3, "Cleaning", 2, 50}, {2, 1, "Poster"}});
    EXPECT_EQ(TaskManager::Instance.Get(), m) << "slot filled when created";
    const int money = 100;
    // 2.9 s is just short of the 3 s wait, and the 0.2 s below carries it over.
    Seconds(2.9);
    EXPECT_TRUE(m->TaskUIs.empty()) << "assigned after 3 s";
    Seconds(0.2);
    TaskItemUI* row = Row(m, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Description->text, "Task 1");
    EXPECT_TRUE(Badge(row));
    EXPECT_EQ(Count(row), "3");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskAssigned(1)), 1);
    EXPECT_EQ(Trace("Door.Open"), 1) << "start event";

    m->CheckTask("Poster");
    EXPECT_EQ(Count(row), "3") << "another objective does not count";
    m->CheckTask("Cleaning");
    EXPECT_EQ(Count(row), "2");
    m->CheckTask("Cleaning");
    EXPECT_EQ(Count(row), "1");
    EXPECT_TRUE(Badge(row)) << "badge kept while counting";
    // The key is spelled out here instead of taken from SaveKeys, so a change to the saved name
    // fails the test.
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Task_Amount1"), 1);
    m->CheckTask("Cleaning");
    // The finish is saved at once, while reward, end event and next task follow later.
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Task1"), 1);
    Frames(1);
    EXPECT_EQ(row->Description->color, hw::Color(0, 1, 0, 1)) << "green at once";
    EXPECT_EQ(row->Image->sprite, m->Sprite_Tick);
    EXPECT_TRUE(row->gameObject()->activeSelf());

    // From the finish on, nothing is paid at 1.9 s; by 2.1 s the 50 coins are added, the end event
    // has fired and the row is hidden.
    Seconds(1.9);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Money, 0), money);
    EXPECT_EQ(Trace("Gate.Open"), 0);
    Seconds(0.2);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Money, 0), money + 50) << "paid 2 s later";
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Experience, keys::StartingExperience),
              keys::StartingExperience + 1)
        << "and a point of experience";
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_EQ(Trace("Gate.Open"), 1) << "end event";

    // This reaches 5.6 s after the finish, still too early for task 2; the next half second passes
    // the 6 s mark.
    Seconds(3.5);
    EXPECT_EQ(Row(m, 2), nullptr);
    Seconds(0.5);
    ASSERT_NE(Row(m, 2), nullptr) << "next task 6 s after the finishing action";
    EXPECT_FALSE(Badge(Row(m, 2))) << "a task of one has no badge";
    m->CheckTask("Poster");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskDone(2)), 1);
}

TEST_F(TaskManagerTest, TasksCountStrictlyInIdOrderAndOneCallCanFinishOneAndCountTheNext) {
    // Both restored as assigned: rows built on the first frame, in list order.
    hw::PlayerPrefs::SetInt(keys::TaskAssigned(1), 1);
    hw::PlayerPrefs::SetInt(keys::TaskAssigned(2), 1);
    TaskManager* m = Make({{1, 1, "Repairing"}, {2, 3, "Repairing"}, {3, 1, "Poster"}}, false);
    // Set after the manager exists but before its first frame, and still restored: the saved flags
    // are read on that frame, not on creation.
    hw::PlayerPrefs::SetInt(keys::TaskAssigned(3), 1);
    Frames(1);
    ASSERT_EQ(m->TaskUIs.size(), 3u);
    // Only task 3 has this objective, yet tasks 1 and 2 are open, so the call must not finish it.
    m->CheckTask("Poster");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskDone(3)), 0) << "lower IDs not done";
    m->UnDoneTask(2);
    EXPECT_EQ(Count(Row(m, 2)), "3") << "task 2 waits for task 1";
    // Tasks 1 and 2 share this objective. The call finishes task 1, which needs one, and then
    // takes task 2 from 3 to 2, but no further.
    m->CheckTask("Repairing");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskDone(1)), 1);
    EXPECT_EQ(Count(Row(m, 2)), "2") << "the same call counts task 2 once";
    // Two reversals take task 2 from 2 to 4, above its total of 3, so the total is not an upper
    // limit.
    m->ReverseCheckTask("Repairing");
    m->ReverseCheckTask("Repairing");
    EXPECT_EQ(Count(Row(m, 2)), "4") << "counted back up past the total";
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Task_Amount2"), 4);
    // Task 1 is already finished and no task has ID 99; neither call may leave a remaining count
    // for task 1.
    m->UnDoneTask(1);
    m->DoneTask(99);
    EXPECT_EQ(hw::PlayerPrefs::HasKey("Task_Amount1"), false) << "a finished task stays finished";
}

TEST_F(TaskManagerTest, RemainingCountsSurviveARestartWhileDoneFlagsReset) {
    hw::PlayerPrefs::SetInt(keys::TaskDone(1), 1);
    hw::PlayerPrefs::SetInt(keys::TaskAssigned(1), 1);
    hw::PlayerPrefs::SetInt(keys::TaskAmount(1), 2);
    // Uses the default reset, which clears the done and assigned flags but leaves the stored
    // remaining count alone.
    TaskManager* m = Make({{1, 5, "Cleaning"}});
    Frames(1);
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::TaskDone(1)));
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::TaskAssigned(1)));
    EXPECT_TRUE(m->TaskUIs.empty()) << "no row restored after a reset";
    Seconds(3.1);
    ASSERT_NE(Row(m, 1), nullptr) << "the chain starts again";
    // The row shows the stored 2 and not the task's total of 5.
    EXPECT_EQ(Count(Row(m, 1)), "2") << "stored count reused";
    // Assigned a second time, then given the full 3 s, so a late duplicate row would have time to
    // appear.
    m->AssignTask(1);
    Seconds(3.1);
    EXPECT_EQ(m->TaskUIs.size(), 1u) << "no second row for the same task";
}

// Boxes binned and a key picked up before their tasks' turns: nothing finishes unseen,
// and each task counts what was done early once it is assigned, so the chain runs on.
TEST_F(TaskManagerTest, ProgressBeforeATasksTurnCountsWhenItIsAssigned) {
    hw::PlayerPrefs::SetInt(keys::Money, 0);
    TaskManager* m = Make({{1, 1, "Read", 2}, {2, 2, "Binned", 3, 10}, {3, 1, "Key", 4, 10}, {4, 2, "Clean"}});
    // Three for a task of two: the extra one must neither break the finish nor pay twice.
    for (int box = 0; box < 3; ++box) m->DoneTask(2);
    m->CheckTask("Key");
    // One early unit is added and two are taken back. The early count must stop at zero, or the
    // row would later ask for 3 instead of 2.
    m->CheckTask("Clean");
    m->ReverseCheckTask("Clean");
    m->ReverseCheckTask("Clean");
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::TaskDone(2))) << "not finished without its row";
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::TaskDone(3)));
    Seconds(3.1);
    m->CheckTask("Read");
    // Assignments follow each other every 6 s, as tasks 2 and 3 finish the moment they are
    // assigned. The spare 0.1 s here keeps the two later waits of 6 s just past their marks.
    Seconds(6.1);
    ASSERT_NE(Row(m, 2), nullptr);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskDone(2)), 1) << "finished on assignment";
    Seconds(6);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskDone(3)), 1);
    Seconds(6);
    // Tasks 2 and 3 pay 10 each; task 1 carries no coins.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Money), 20) << "both rewards paid";
    ASSERT_NE(Row(m, 4), nullptr) << "the chain ran on";
    EXPECT_EQ(Count(Row(m, 4)), "2") << "what was taken back does not count";
}

// Kept across starts, as the shipped house keeps it: quitting between a finish and its
// reward, or between the reward and the next assignment, never stops the chain or pays
// twice; what was done before a task's turn is kept too.
TEST_F(TaskManagerTest, KeptAcrossStartsTheChainMendsAQuitAnywhereBetweenTwoTasks) {
    struct Case {
        const char* what;
        bool ended;  // the reward and end event had happened before the quit
    };
    for (const Case& c : {Case{"quit before the reward", false}, Case{"quit before the next task", true}}) {
        SCOPED_TRACE(c.what);
        // Both cases run in one test and share the saved values and the trace, so each begins from
        // an empty store.
        hw::PlayerPrefs::DeleteAll();
        hwtest::Trace().clear();
        hw::PlayerPrefs::SetInt(keys::Money, 0);
        // Sets up the state left by a quit after task 1 was finished; the ended flag alone tells
        // whether its reward was already given.
        hw::PlayerPrefs::SetInt(keys::TaskDone(1), 1);
        hw::PlayerPrefs::SetInt(keys::TaskAssigned(1), 1);
        if (c.ended) hw::PlayerPrefs::SetInt(keys::TaskEnded(1), 1);
        hw::PlayerPrefs::SetInt(keys::TaskEarly(2), 1);  // one of task 2's two done early
        // The second start runs on what the first one saved, which is where a repeated payment or
        // a unit counted twice would show.
        for (int start = 0; start < 2; ++start) {
            TaskManager* m = Make({{1, 1, "Read", 2, 50}, {2, 2, "Binned", 0, 10}}, false);
            // A reward still owed is settled within the first frames, without the usual 2 s wait.
            Frames(3);
            EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Money), c.ended ? 0 : 50) << "paid once, start " << start;
            EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskEnded(1)), 1);
            EXPECT_EQ(Trace("Gate.Open"), c.ended ? 0 : 1) << "the end event fired once";
            Seconds(3.1);
            ASSERT_NE(Row(m, 2), nullptr) << "the lowest task not done is assigned";
            EXPECT_EQ(Row(m, 1), nullptr);
            // Task 2 needs two and one was done early, so 1 remains. The early record is removed
            // once used, so the second start still finds 1.
            EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::TaskAmount(2)), 1) << "the early unit counted, once";
            EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::TaskEarly(2)));
            // Destroying the manager stands in for quitting: its objects go while the saved values
            // stay. The panel is a separate object and has to be removed as well.
            world.Destroy(m->gameObject());
            world.Destroy(m->Panel_Task.Get());
            Frames(1);
        }
    }
}

}  // namespace

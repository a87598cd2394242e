// The breaking quests: counted per room, saved at once, and the end of the chain, saved
// once, with its win panel.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/platform/TestWorld.h"

#include "game/chase/QuestManager.h"
#include "game/core/SaveKeys.h"

namespace {

using game::SaveKeys::BrokenObjects;
using game::SaveKeys::CurrentQuestIndex;

// Drives a QuestManager by calling ObjectBroken with room names, then checks the label, the log
// and the PlayerPrefs entries that result. Make() wires a fresh label to a fresh manager and runs
// one frame, in which start-up picks up the saved progress, so saved values have to be written
// before it. The text member follows the latest label, so a second Make() moves the expectations
// on to the new one. Tests that need a win panel or scene quests build the manager by hand, to
// fill those fields before the first frame.
class QuestManagerTest : public hwtest::WorldTest {
protected:
    // The time scale is static state that the win panel sets to 0; left there, it would carry into
    // the next test.
    void TearDown() override {
        hw::Time::SetTimeScale(1);
    }

    // A manager with its quest text; its start-up runs on the next frame.
    QuestManager* Make() {
        text = world.CreateObject("QuestText")->AddComponent<hw::Text>();
        auto* q = world.CreateObject("Quests")->AddComponent<QuestManager>();
        q->questText = text;
        Frames(1);
        return q;
    }
    void Break(QuestManager* q, const std::string& room, int times) {
        for (int i = 0; i < times; ++i) q->ObjectBroken(room);
    }
    hw::Text* text = nullptr;
};

TEST_F(QuestManagerTest, TheChainRunsKitchenRoofLivingRoomAndSavesEachStep) {
    hw::LogCapture log;
    QuestManager* q = Make();
    EXPECT_EQ(text->text, "Break items in kitchen: 0/5");
    EXPECT_EQ(q->questList.size(), 3u);

    // Other rooms and near-miss names never count.
    for (const char* room : {"Roof", "kitchen", "Kitchen ", "Living Room", ""}) q->ObjectBroken(room);
    // An exact, case-sensitive match is needed: a lower-case name, a trailing space and an empty
    // string all leave the count at 0, and nothing is written to the save.
    EXPECT_EQ(text->text, "Break items in kitchen: 0/5");
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(BrokenObjects));

    Break(q, "Kitchen", 2);
    EXPECT_EQ(text->text, "Break items in kitchen: 2/5");
    // No frame runs between the breaks and this read, so the count is stored inside ObjectBroken
    // itself.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(BrokenObjects), 2);
    Break(q, "Kitchen", 3);
    // The fifth break also moves on to the next quest within the same call, so 5/5 can be seen
    // only in the log; the label already shows the roof quest.
    EXPECT_TRUE(log.Contains("Break items in kitchen: 5/5"));
    EXPECT_TRUE(log.Contains("Quest Completed: Break items in kitchen"));
    EXPECT_EQ(text->text, "Break items on the roof: 0/3");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(CurrentQuestIndex), 1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(BrokenObjects), 0);

    Break(q, "Kitchen", 4);  // the kitchen is done: nothing carries over
    Break(q, "Roof", 3);
    EXPECT_EQ(text->text, "Break items in living room: 0/4");
    Break(q, "Living Room", 4);
    EXPECT_TRUE(log.Contains("Break items in living room: 4/4"));
    EXPECT_EQ(text->text, "All quests completed!");
    EXPECT_TRUE(log.Contains("All quests completed!"));
    // The quests sit at indices 0 to 2, so 3, the size of the list, is the saved mark of a
    // finished chain.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(CurrentQuestIndex), 3) << "the end of the chain is saved";
    EXPECT_EQ(hw::PlayerPrefs::GetInt(BrokenObjects), 0);
    Break(q, "Living Room", 3);
    EXPECT_EQ(text->text, "All quests completed!") << "a finished chain counts nothing";
    EXPECT_EQ(hw::PlayerPrefs::GetInt(BrokenObjects), 0);
}

TEST_F(QuestManagerTest, ARestartResumesTheSavedQuest) {
    // Each row seeds a saved index and count, restarts, then breaks one object. With {1, 9} the
    // roof quest needs 3, so it counts as done and the surplus is dropped: living room opens at
    // 0/4 and the break makes 1/4. With {-3, 1} the index falls back to 0 but the count of 1 is
    // kept. An index past the end, such as 7, reads as a finished chain.
    struct Case {
        int index, count;
        const char* text;
        const char* room;   // the break after the restart
        const char* after;  // the text after it
    } cases[] = {
        {1, 2, "Break items on the roof: 2/3", "Roof", "Break items in living room: 0/4"},
        // A full last quest, as older saves left the chain's end: it is over, never 5/4.
        {2, 4, "All quests completed!", "Living Room", "All quests completed!"},
        {1, 9, "Break items in living room: 0/4", "Living Room", "Break items in living room: 1/4"},
        {-3, 1, "Break items in kitchen: 1/5", "Kitchen", "Break items in kitchen: 2/5"},  // damaged
        {7, 0, "All quests completed!", "Kitchen", "All quests completed!"},
    };
    for (const Case& c : cases) {
        hw::PlayerPrefs::SetInt(CurrentQuestIndex, c.index);
        hw::PlayerPrefs::SetInt(BrokenObjects, c.count);
        QuestManager* q = Make();
        EXPECT_EQ(text->text, c.text) << c.index;
        q->ObjectBroken(c.room);
        EXPECT_EQ(text->text, c.after) << c.index;
        // The manager has to be gone before the next row, because the first manager alive keeps
        // the Instance slot.
        world.Destroy(q->gameObject());
        Frames(1);
    }
}

// The chain's end brings up the win panel with the time played on the quests, across runs,
// and holds the game behind it; playing again starts the chain over.
TEST_F(QuestManagerTest, TheEndShowsTheWinPanelWithTheTimeAndPlayAgainStartsOver) {
    // One break short of the end: the last quest needs 4 and has 3, with 120 seconds already
    // played in earlier runs.
    hw::PlayerPrefs::SetInt(CurrentQuestIndex, 2);
    hw::PlayerPrefs::SetInt(BrokenObjects, 3);
    hw::PlayerPrefs::SetFloat(game::SaveKeys::ChaseTime, 120);
    hw::SceneObject* panel = world.CreateObject("Panel_Win");
    panel->SetActive(false);
    auto* time = world.CreateObject("Time")->AddComponent<hw::Text>();
    text = world.CreateObject("QuestText")->AddComponent<hw::Text>();
    auto* q = world.CreateObject("Quests")->AddComponent<QuestManager>();
    q->questText = text;
    q->Panel_Win = panel;
    q->Text_WinTime = time;
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    // 120 saved seconds plus 5.4 make 125.4; the label drops the fraction and shows 125 as 2
    // minutes and 5 seconds, while the save keeps it.
    Seconds(5.4);
    q->ObjectBroken("Living Room");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(time->text, "Time: 2:05");
    EXPECT_NEAR(hw::PlayerPrefs::GetFloat(game::SaveKeys::ChaseTime), 125.4f, 0.05f);
    Frames(1);
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 0) << "the house stands still behind the panel";

    q->PlayAgain();
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(CurrentQuestIndex), 0);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(BrokenObjects), 0);
    EXPECT_FLOAT_EQ(hw::PlayerPrefs::GetFloat(game::SaveKeys::ChaseTime), 0);
}

TEST_F(QuestManagerTest, SceneQuestsComeFirstAndTheFirstManagerKeepsTheSlot) {
    auto* q = world.CreateObject("Quests")->AddComponent<QuestManager>();
    // Added before start-up runs, so this quest stays at index 0 and start-up appends its own
    // three behind it: 1 + 3 = 4, with the kitchen at index 1.
    q->questList.push_back({"Break the vase", "Hall", 1});
    auto* second = world.CreateObject("Quests2")->AddComponent<QuestManager>();
    Frames(1);
    EXPECT_EQ(QuestManager::Instance.Get(), q);
    EXPECT_NE(QuestManager::Instance.Get(), second);
    ASSERT_EQ(q->questList.size(), 4u);
    q->ObjectBroken("Hall");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(CurrentQuestIndex), 1);
    EXPECT_EQ(q->questList[1].description, "Break items in kitchen");
}

}  // namespace

/*
 * Runs a fixed chain of quests, each asking for a number of breaks in one place. Start builds the
 * chain, then restores the saved index and count and shows them. ObjectBroken counts matching
 * breaks, and when the target is met it moves the index on and lets AssignNextQuest reset the
 * count. HasCurrentQuest guards each use of the index, so an index past the end means the chain is
 * finished.
 */
#include "game/chase/QuestManager.h"

#include <climits>
#include <string>

#include "platform/log/Debug.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

#include "game/core/SaveKeys.h"

void QuestManager::Bind(hw::TypeBuilder<QuestManager>& b) {
    b.Field("questList", &QuestManager::questList);
    b.Field("currentQuestIndex", &QuestManager::currentQuestIndex);
    b.Field("brokenObjects", &QuestManager::brokenObjects);
    b.Field("questText", &QuestManager::questText);
    b.Method("ObjectBroken", &QuestManager::ObjectBroken);
    b.Method("AssignNextQuest", &QuestManager::AssignNextQuest);
}

void QuestManager::Quest::Bind(hw::TypeBuilder<Quest>& b) {
    b.Field("description", &Quest::description);
    b.Field("location", &Quest::location);
    b.Field("requiredBreaks", &Quest::requiredBreaks);
}

void QuestManager::Awake() {
    // The first instance to wake keeps the role; later ones do not replace it.
    if (!Instance) Instance = this;
}

void QuestManager::Start() {
    // The saved index is a position in this list, so inserting or reordering quests changes where
    // an existing save resumes.
    questList.push_back({"Break items in kitchen", "Kitchen", 5});
    questList.push_back({"Break items on the roof", "Roof", 3});
    questList.push_back({"Break items in living room", "Living Room", 4});
    LoadProgress();
    UpdateQuestUI();
}

void QuestManager::LoadProgress() {
    currentQuestIndex = hw::PlayerPrefs::GetInt(game::SaveKeys::CurrentQuestIndex, 0);
    brokenObjects = hw::PlayerPrefs::GetInt(game::SaveKeys::BrokenObjects, 0);
    // A damaged store must not index before the chain or count from below zero.
    if (currentQuestIndex < 0) {
        hw::Debug::LogWarning("QuestManager: saved quest index " +
                              std::to_string(currentQuestIndex) + " is negative; starting over");
        currentQuestIndex = 0;
    }
    if (brokenObjects < 0) brokenObjects = 0;
}

void QuestManager::SaveProgress() {
    hw::PlayerPrefs::SetInt(game::SaveKeys::CurrentQuestIndex, currentQuestIndex);
    hw::PlayerPrefs::SetInt(game::SaveKeys::BrokenObjects, brokenObjects);
    hw::PlayerPrefs::Save();
}

bool QuestManager::HasCurrentQuest() const {
    return currentQuestIndex >= 0 && static_cast<std::size_t>(currentQuestIndex) < questList.size();
}

void QuestManager::UpdateQuestUI() {
    if (HasCurrentQuest()) {
        const Quest& quest = questList[static_cast<std::size_t>(currentQuestIndex)];
        const std::string line = quest.description + ": " + std::to_string(brokenObjects) + "/" +
                                 std::to_string(quest.requiredBreaks);
        hw::Debug::Log(line);
        if (auto* text = questText.Get()) text->text = line;
    } else if (auto* text = questText.Get()) {
        text->text = "All quests completed!";
    }
}

void QuestManager::ObjectBroken(std::string objectLocation) {
    if (!HasCurrentQuest()) return;
    const Quest& quest = questList[static_cast<std::size_t>(currentQuestIndex)];
    // The match is exact, including case and spaces: "living room" would not count for "Living
    // Room".
    if (objectLocation != quest.location) return;
    if (brokenObjects < INT_MAX) ++brokenObjects;  // a saved count at the limit stays there
    SaveProgress();
    UpdateQuestUI();
    // The fifth break in the Kitchen saves and shows 5/5, then the index goes from 0 to 1 and the
    // text becomes "Break items on the roof: 0/3".
    if (brokenObjects >= quest.requiredBreaks) {
        hw::Debug::Log("Quest Completed: " + quest.description);
        ++currentQuestIndex;
        AssignNextQuest();
    }
}

// Does not move the index itself; the caller does that first. Called alone, it restarts the count
// of the current quest.
void QuestManager::AssignNextQuest() {
    if (HasCurrentQuest()) {
        brokenObjects = 0;
        SaveProgress();
        UpdateQuestUI();
    } else {
        hw::Debug::Log("All quests completed!");
    }
}

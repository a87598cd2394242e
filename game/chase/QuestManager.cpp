/*
 * Advances through an ordered list of quests, saving after each counted break. Start fills the
 * list, then loads the saved place, then shows it, and the win panel too if the chain is already
 * done. ObjectBroken counts matching breaks and passes a full quest to AssignNextQuest, which
 * resets the count and ends in ShowWin after the last one. An index equal to the list's size means
 * that the chain is finished.
 */
#include "game/chase/QuestManager.h"

#include <climits>
#include <string>

#include "platform/input/Cursor.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include "game/chase/SoundManager.h"
#include "game/core/SaveKeys.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"

void QuestManager::Bind(hw::TypeBuilder<QuestManager>& b) {
    b.Field("questList", &QuestManager::questList);
    b.Field("currentQuestIndex", &QuestManager::currentQuestIndex);
    b.Field("brokenObjects", &QuestManager::brokenObjects);
    b.Field("playSeconds", &QuestManager::playSeconds);
    b.Field("questText", &QuestManager::questText);
    b.Field("Panel_Win", &QuestManager::Panel_Win);
    b.Field("Text_WinTime", &QuestManager::Text_WinTime);
    b.Method("ObjectBroken", &QuestManager::ObjectBroken);
    b.Method("AssignNextQuest", &QuestManager::AssignNextQuest);
    b.Method("PlayAgain", &QuestManager::PlayAgain);
}

void QuestManager::Quest::Bind(hw::TypeBuilder<Quest>& b) {
    b.Field("description", &Quest::description);
    b.Field("location", &Quest::location);
    b.Field("requiredBreaks", &Quest::requiredBreaks);
}

void QuestManager::Awake() {
    // The first one to wake keeps the place; later ones do not replace it.
    if (!Instance) Instance = this;
}

// These quests are added after any already in questList. They must be there before LoadProgress,
// which compares the saved index and count with them.
void QuestManager::Start() {
    questList.push_back({"Break items in kitchen", "Kitchen", 5});
    questList.push_back({"Break items on the roof", "Roof", 3});
    questList.push_back({"Break items in living room", "Living Room", 4});
    LoadProgress();
    UpdateQuestUI();
    if (!HasCurrentQuest()) ShowWin();
}

void QuestManager::Update() {
    // The clock stops with the last quest, so the win panel's time does not grow afterwards.
    if (HasCurrentQuest()) playSeconds += hw::Time::deltaTime();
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
    playSeconds = hw::PlayerPrefs::GetFloat(game::SaveKeys::ChaseTime, 0);
    if (!(playSeconds >= 0)) playSeconds = 0;  // NaN or negative from a damaged store
    // A save from before the chain's end was kept may stand on a quest already full: it is
    // done, and so is every full one after it.
    bool moved = false;
    // For example, a saved index of 0 with 5 breaks meets the kitchen's goal of 5, if that quest
    // is first: the index becomes 1 and the count 0. The roof needs 3, so the loop stops there.
    while (HasCurrentQuest() &&
           brokenObjects >= questList[static_cast<std::size_t>(currentQuestIndex)].requiredBreaks) {
        ++currentQuestIndex;
        brokenObjects = 0;
        moved = true;
    }
    if (!HasCurrentQuest()) brokenObjects = 0;
    if (moved) SaveProgress();
}

// The play time is written only together with the counts, so the store holds it as of the last
// save.
void QuestManager::SaveProgress() {
    hw::PlayerPrefs::SetInt(game::SaveKeys::CurrentQuestIndex, currentQuestIndex);
    hw::PlayerPrefs::SetInt(game::SaveKeys::BrokenObjects, brokenObjects);
    hw::PlayerPrefs::SetFloat(game::SaveKeys::ChaseTime, playSeconds);
    hw::PlayerPrefs::Save();
}

// Guards each use of currentQuestIndex as an index. It is false for an empty list and once the
// chain is done.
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

// The location must equal the quest's exactly, capitals included; breaks in other rooms are
// ignored.
void QuestManager::ObjectBroken(std::string objectLocation) {
    if (!HasCurrentQuest()) return;
    const Quest& quest = questList[static_cast<std::size_t>(currentQuestIndex)];
    if (objectLocation != quest.location) return;
    if (brokenObjects < INT_MAX) ++brokenObjects;  // a saved count at the limit stays there
    // The full count is saved before the index moves on. If the game stops between the two saves,
    // LoadProgress finds the full quest and steps past it.
    SaveProgress();
    UpdateQuestUI();
    if (brokenObjects >= quest.requiredBreaks) {
        hw::Debug::Log("Quest Completed: " + quest.description);
        ++currentQuestIndex;
        AssignNextQuest();
    }
}

// Expects currentQuestIndex to be moved on already; it only clears the count, then saves and shows
// the result.
void QuestManager::AssignNextQuest() {
    brokenObjects = 0;
    SaveProgress();
    UpdateQuestUI();
    if (!HasCurrentQuest()) {
        hw::Debug::Log("All quests completed!");
        ShowWin();
    }
}

// Without a panel nothing here happens, so the game is not paused either.
void QuestManager::ShowWin() {
    hw::SceneObject* panel = Panel_Win.Get();
    if (!panel) return;
    if (auto* time = Text_WinTime.Get()) {
        // Rounds to the nearest second: 125.4 becomes 125 and shows as 2:05, the zero being added
        // for a rest below 10.
        const int seconds = static_cast<int>(playSeconds + 0.5f);
        const int rest = seconds % 60;
        time->text = "Time: " + std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") +
                     std::to_string(rest);
    }
    panel->SetActive(true);
    if (auto* hud = Hestrel::GameCanvas::Instance.Get()) hud->EndPlay();
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySoundF(sounds->Win);
    StartRoutine(HoldTheGame());
}

// On the next frame, once every start-up has run (the cat's own sets the game going):
// the house stands still behind the panel and the pointer is free for its buttons.
hw::Routine QuestManager::HoldTheGame() {
    // Waiting a frame lets the settings below come after those made by other components' Start,
    // which would otherwise undo them when a finished chain is loaded.
    co_await hw::NextFrame{};
    hw::Time::SetTimeScale(0);
    hw::Cursor::SetLockState(hw::CursorLockMode::None);
    hw::Cursor::SetVisible(true);
    if (auto* look = Hestrel::CameraScript::Instance.Get()) look->SetEnabled(false);
    if (auto* hero = Hestrel::HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
}

// The zeros are saved before the scene loads, because the new QuestManager reads its place from
// the store.
void QuestManager::PlayAgain() {
    currentQuestIndex = 0;
    brokenObjects = 0;
    playSeconds = 0;
    SaveProgress();
    // HoldTheGame set the scale to 0; it is put back so that the reloaded scene does not begin
    // frozen.
    hw::Time::SetTimeScale(1);
    const hw::Scene scene = hw::SceneManager::GetActiveScene();
    // A negative build index cannot be used to load the scene, so its path is used instead.
    if (scene.buildIndex >= 0) hw::SceneManager::LoadScene(scene.buildIndex);
    else hw::SceneManager::LoadScene(scene.path);
}

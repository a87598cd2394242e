#pragma once
// QuestManager: the chain of breaking quests. Counts breaks in the current quest's room,
// shows the progress and saves its place in the chain at once. The end of the chain is
// saved too: from then on the quest text says so, no count runs past its goal, and the
// win panel (when the scene has one) shows the time played on the quests, with a way to
// play the chain again.

#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

namespace hw {
class SceneObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class QuestManager : public hw::Component {
public:
    // A breaking quest: break requiredBreaks items in the room named location.
    struct Quest {
        std::string description;
        std::string location;
        int requiredBreaks = 0;

        static void Bind(hw::TypeBuilder<Quest>& b);
    };

    static inline hw::Ref<QuestManager> Instance;

    std::vector<QuestManager::Quest> questList;

private:
    int currentQuestIndex = 0;
    int brokenObjects = 0;
    float playSeconds = 0;  // on the quests, across runs

    void LoadProgress();
    void SaveProgress();
    void UpdateQuestUI();
    bool HasCurrentQuest() const;
    void ShowWin();
    hw::Routine HoldTheGame();

public:
    hw::Ref<hw::Text> questText;        // may be unset
    hw::Ref<hw::SceneObject> Panel_Win;  // may be unset
    hw::Ref<hw::Text> Text_WinTime;      // may be unset

    void ObjectBroken(std::string objectLocation);
    void AssignNextQuest();
    // Starts the chain over from its first quest and plays the scene again.
    void PlayAgain();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<QuestManager>& b);
};

#pragma once
// QuestManager: the chain of breaking quests. Counts breaks in the current quest's room,
// shows the progress and saves its place in the chain at once.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hw {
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

    void LoadProgress();
    void SaveProgress();
    void UpdateQuestUI();
    bool HasCurrentQuest() const;

public:
    hw::Ref<hw::Text> questText;  // may be unset

    void ObjectBroken(std::string objectLocation);
    void AssignNextQuest();

    void Awake() override;
    void Start() override;

    static void Bind(hw::TypeBuilder<QuestManager>& b);
};

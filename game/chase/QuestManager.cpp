#include "game/chase/QuestManager.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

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

/*
 * Binds a task's texts, rewards, marker, events and link to the next task to field names, along
 * with the progress that TaskManager changes during play.
 */
#include "game/tasks/TaskItem.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/render/Sprite.h"

void TaskItem::Bind(hw::TypeBuilder<TaskItem>& b) {
    b.Field("Starting_SceneObject", &TaskItem::Starting_SceneObject);
    b.Field("Starting_Event_Name", &TaskItem::Starting_Event_Name);
    b.Field("ID", &TaskItem::ID);
    b.Field("Title", &TaskItem::Title);
    b.Field("Description", &TaskItem::Description);
    b.Field("Icon", &TaskItem::Icon);
    b.Field("isDone", &TaskItem::isDone);
    b.Field("isAssigned", &TaskItem::isAssigned);
    b.Field("CoinAmount", &TaskItem::CoinAmount);
    b.Field("ExperienceAmount", &TaskItem::ExperienceAmount);
    b.Field("ShowMarker", &TaskItem::ShowMarker);
    b.Field("MarkerName", &TaskItem::MarkerName);
    // Not the count an open task starts from: TaskManager::Start replaces it with the saved count,
    // or with TotalAmount if none is saved.
    b.Field("Amount", &TaskItem::Amount);
    b.Field("TotalAmount", &TaskItem::TotalAmount);
    b.Field("ObjectiveName", &TaskItem::ObjectiveName);
    b.Field("End_SceneObject", &TaskItem::End_SceneObject);
    b.Field("End_Event_Name", &TaskItem::End_Event_Name);
    b.Field("NextTaskIDToAssign", &TaskItem::NextTaskIDToAssign);
}

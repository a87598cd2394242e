/*
 * Binds a task row's texts and images, and the ID by which TaskManager matches the row to its
 * task.
 */
#include "game/tasks/TaskItemUI.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TaskItemUI::Bind(hw::TypeBuilder<TaskItemUI>& b) {
    b.Field("Description", &TaskItemUI::Description).Required();
    b.Field("Counter_Text", &TaskItemUI::Counter_Text).Required();
    b.Field("Image", &TaskItemUI::Image).Required();
    b.Field("Counter_Image", &TaskItemUI::Counter_Image).Required();
    b.Field("ID", &TaskItemUI::ID);
}

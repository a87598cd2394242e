#pragma once
// TaskItemUI: one row of the task panel.

#include "platform/objects/Component.h"

namespace hw {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class TaskItemUI : public hw::Component {
public:
    hw::Ref<hw::Text> Description;
    hw::Ref<hw::Text> Counter_Text;
    hw::Ref<hw::Image> Image;
    hw::Ref<hw::Image> Counter_Image;
    int ID = 0;

    static void Bind(hw::TypeBuilder<TaskItemUI>& b);
};

#pragma once
// TimelineManager: hands control to the player when the intro cutscene ends.

#include "platform/core/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class TimelineManager : public hw::Component {
public:
    void StartGameplay();

    static void Bind(hw::TypeBuilder<TimelineManager>& b);
};

#pragma once
// TimelineManager: hands control to the player when the intro cutscene ends.
//
// Once the cutscene has been seen to its end, any key or touch ends it at once on later
// visits.

#include "platform/objects/Component.h"

#include "game/scenes/SkippableWait.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class TimelineManager : public hw::Component {
public:
    // The fly-over of the running scene; empty once it has handed over.
    static inline hw::Ref<TimelineManager> Instance;

    hw::Ref<hw::SceneObject> skipHint;  // "press any key" while a press would skip

    void StartGameplay();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<TimelineManager>& b);

private:
    SkippableWait skip_;
};

#pragma once
// SceneLoader: the start-up scene. Records the privacy consent on its first frame, picks
// the quality level from the device's memory, shows the loading panel and loads build
// index 1 after 8 s (game time). The consent panel's buttons accept (loading 1 s later)
// or open the privacy-policy link of the settings file.
//
// Once the loading screen has been seen to its end, later starts read the next scene
// behind it at once, and any key or touch switches to it as soon as it is ready.

#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

#include "game/scenes/SkippableWait.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class SceneLoader : public hw::Component {
public:
    hw::Ref<hw::SceneObject> LoadingPanel;
    hw::Ref<hw::SceneObject> PrivacyPolicyPanel;
    hw::Ref<hw::SceneObject> skipHint;  // "press any key" while a press would skip

    void PrivacyPolicyAccept();
    void PrivacyPolicy();
    void DelayScene();

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<SceneLoader>& b);

private:
    hw::Routine Loading();
    void LeaveLoadingScreen();

    SkippableWait skip_;  // leads to build index 1
};

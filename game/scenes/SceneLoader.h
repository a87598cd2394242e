#pragma once
// SceneLoader: the start-up scene. Records the privacy consent on its first frame, picks
// the quality level from the device's memory, shows the loading panel and loads build
// index 1 after 8 s (game time). The consent panel's buttons accept (loading 1 s later)
// or open the privacy-policy link of the settings file.

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class SceneLoader : public hw::Component {
public:
    hw::Ref<hw::SceneObject> LoadingPanel;
    hw::Ref<hw::SceneObject> PrivacyPolicyPanel;

    void PrivacyPolicyAccept();
    void PrivacyPolicy();
    void DelayScene();

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<SceneLoader>& b);

private:
    hw::Routine Loading();
    void LeaveLoadingScreen();
};

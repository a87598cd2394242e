#pragma once
// SceneLoader: the start-up scene. Picks the quality level from the device's memory, shows
// the loading panel and loads build index 1 after 8 s.

#include "platform/core/Component.h"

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
};

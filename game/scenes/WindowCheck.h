#pragma once
// WindowCheck: guides the player window by window; stepping into the current window's
// trigger glides the view to its viewpoint and back. When all are checked "Gameplay" loads.

#include <vector>

#include "platform/core/Component.h"

namespace hw {
class Collider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class NavmeshPathDraw;

class WindowCheck : public hw::Component {
public:
    hw::Ref<hw::Transform> cameraTransform;
    std::vector<hw::Ref<hw::Transform>> windowViewPositions;
    std::vector<hw::Ref<hw::SceneObject>> windowTriggers;
    hw::Ref<hw::Text> instructionText;
    hw::Ref<hw::SceneObject> LoadingScreen;

private:
    int currentWindowIndex = 0;
    bool isChecking = false;

public:
    hw::Ref<NavmeshPathDraw> pathdraw;

    void Start() override;
    void OnTriggerEnter(hw::Collider* other) override;

    static void Bind(hw::TypeBuilder<WindowCheck>& b);
};

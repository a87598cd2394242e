#pragma once
// WindowCheck: guides the player window by window; stepping into the current window's
// trigger glides the view to its viewpoint and back. When all are checked "Gameplay" loads.
//
// Guarantees: windows are checked strictly in index order, one view at a time, each
// view lasting 5 s of game time from the trigger contact until the player camera
// is back; the index never goes back. A window without a viewpoint (or a null
// trigger entry) is logged and counted as checked without a view.

#include <memory>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

namespace hw {
class AsyncOperation;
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

private:
    int WindowCount() const { return static_cast<int>(windowTriggers.size()); }
    void UpdateInstruction();
    // Hands the guide and the active trigger on from window i to the next one.
    void MoveOnFrom(int i);
    hw::Routine WindowView(int i);
    hw::Routine AwaitGameplay();

    std::shared_ptr<hw::AsyncOperation> loading;
};

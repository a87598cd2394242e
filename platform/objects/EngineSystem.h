#pragma once
// A service that takes part in the frame (input, physics, UI, tweens,
// animation, navigation, rendering). The world calls each phase on every
// system in the order they were added; see World::Step for where each falls.

namespace hw {

class SceneObject;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void ReadInput() {}              // 1
    virtual void FixedStep(float /*dt*/) {}  // 2, once per fixed step
    virtual void PointerEvents() {}          // 4
    virtual void Animate() {}                // 7: tweens, animation, agents
    virtual void BeginGUI() {}               // 9, before the OnGUI pass
    virtual void EndGUI() {}                 // 9, after it
    virtual void Render() {}                 // 9, skipped when headless
    virtual void EndFrame() {}               // after 10

    // A component is about to be freed (its OnDestroy has run).
    virtual void ComponentDestroyed(Component& /*component*/) {}
    virtual void SceneLoaded() {}
};

}  // namespace hw

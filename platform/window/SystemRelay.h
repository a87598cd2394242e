#pragma once
// A world system that hands every frame phase on to another system it does
// not own. The windowed loop owns the renderer and the sound output (they
// must go before the GL context and the sound device do); the world gets a
// relay, which goes quiet once its target is gone.

#include <memory>

#include "platform/objects/EngineSystem.h"

namespace hw {

class SystemRelay : public EngineSystem {
public:
    explicit SystemRelay(std::weak_ptr<EngineSystem> target) : target_(std::move(target)) {}

    void ReadInput() override { if (auto t = target_.lock()) t->ReadInput(); }
    void FixedStep(float dt) override { if (auto t = target_.lock()) t->FixedStep(dt); }
    void PointerEvents() override { if (auto t = target_.lock()) t->PointerEvents(); }
    void Animate() override { if (auto t = target_.lock()) t->Animate(); }
    void BeginGUI() override { if (auto t = target_.lock()) t->BeginGUI(); }
    void EndGUI() override { if (auto t = target_.lock()) t->EndGUI(); }
    void Render() override { if (auto t = target_.lock()) t->Render(); }
    void EndFrame() override { if (auto t = target_.lock()) t->EndFrame(); }
    void ComponentDestroyed(Component& c) override { if (auto t = target_.lock()) t->ComponentDestroyed(c); }
    void SceneLoaded() override { if (auto t = target_.lock()) t->SceneLoaded(); }

    EngineSystem* target() const { return target_.lock().get(); }

private:
    std::weak_ptr<EngineSystem> target_;
};

}  // namespace hw

#pragma once
// The ads service's part of the frame. Add one per world, before the UI system,
// so its close button is seen before UI clicks and its drawing lands on top of
// the GUI pass (the UI system ends that pass):
//   world.AddSystem<hw::AdsSystem>(world);
//
// PointerEvents (4): a click or tap on a shown interstitial's close button closes it.
// EndGUI (9): draws the shown banners and the interstitial, only when not headless.
// EndFrame (after 10): delivers the service's due answers and the headless auto-close.

#include <memory>

#include "platform/objects/EngineSystem.h"

namespace hw {

class World;
class AdsService;

class AdsSystem : public EngineSystem {
public:
    explicit AdsSystem(World& world);
    ~AdsSystem() override;

    AdsService& service() { return *service_; }
    const std::shared_ptr<AdsService>& shared() const { return service_; }

    void PointerEvents() override;
    void EndGUI() override;
    void EndFrame() override;

private:
    World& world_;
    std::shared_ptr<AdsService> service_;
};

}  // namespace hw

/*
 * Forwards pointer input, drawing and the passing of real time to the one AdsService it creates.
 */
#include "platform/ads/AdsSystem.h"

#include "platform/ads/AdsService.h"
#include "platform/objects/World.h"
#include "platform/time/Time.h"

namespace hw {

// Initialize relies on weak_from_this, which needs the service to be owned by a shared_ptr.
AdsSystem::AdsSystem(World& world) : world_(world), service_(std::make_shared<AdsService>()) {}

AdsSystem::~AdsSystem() = default;

void AdsSystem::PointerEvents() { service_->HandlePointer(); }

void AdsSystem::EndGUI() {
    if (!world_.headless()) service_->Draw();
}

void AdsSystem::EndFrame() { service_->Advance(Time::unscaledDeltaTime(), world_.headless()); }

}  // namespace hw

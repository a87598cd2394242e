/*
 * Gives the dependency status enumeration its value names, then asks the type registry for the
 * three components of the ads code, one call per type.
 */
#include "game/ads/AdsTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/ads/AdsControl.h"
#include "game/ads/AnalyticsTracker.h"
#include "game/ads/DependencyStatus.h"
#include "game/ads/show_ads.h"
#include "game/core/RegisterEnum.h"

namespace game {

void RegisterAdsTypes() {
    RegisterEnum<DependencyStatus>("DependencyStatus", kDependencyStatusNames);
    hw::TypeRegistry::Get<AdsControl>();
    hw::TypeRegistry::Get<show_ads>();
    hw::TypeRegistry::Get<AnalyticsTracker>();
}

}  // namespace game

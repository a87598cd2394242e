/*
 * Gives the registry the text names of the banner positions.
 */
#include "platform/ads/AdsTypes.h"

#include "platform/ads/AdPosition.h"
#include "platform/objects/TypeRegistry.h"

namespace hw {

void RegisterAdsTypes() {
    // The names follow the enum's declaration order, Top at 0 through Center at 6.
    RegisterEnum<AdPosition>("AdPosition", {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft",
                                            "BottomRight", "Center"});
}

}  // namespace hw

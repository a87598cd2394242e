#pragma once
// show_ads: on a panel; each time the panel is enabled it hides and shows banners and shows
// interstitials as its flags say. A panel open before the ads manager's first frame gets
// them from the manager once its placements exist. With hideOnDisable set, closing the panel
// hides the banners it showed (a pause panel's rectangle must not outlive the pause).

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class show_ads : public hw::Component {
public:
    bool show_banner = false;
    bool big_bannerBottomLeft = false;
    bool big_bannerTopLeft = false;
    bool normalBanner = false;
    bool banner_Bottom = false;
    bool banner_TopLeft = false;
    bool banner_TopRight = false;
    bool isHideBanner = false;
    bool isHideBig = false;
    bool isHideBigTopLeft = false;
    bool isHideLeft = false;
    bool isHideRight = false;
    bool isHideBottom = false;
    bool interstitial1 = false;
    bool interstitial2 = false;
    bool hideOnDisable = false;

    // The flags' hides and shows, now.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(hw::TypeBuilder<show_ads>& b);
};

/*
 * Turns a panel's flags into calls on the ads manager when the panel opens, and can undo its
 * banners when it closes. OnEnable runs Apply only if the manager is ready; Apply does the hides
 * first, then the banners, then the interstitials. One table ties each banner flag to its show and
 * close calls, so Apply and OnDisable can't disagree about which banner a flag means.
 */
#include "game/ads/show_ads.h"

#include "platform/objects/TypeBuilder.h"

#include "game/ads/AdsControl.h"

#include "platform/ads/BannerView.h"
#include "platform/log/Debug.h"

namespace {

// A placement that was never requested is a null pointer, so hiding it does nothing.
void Hide(bool flag, const std::shared_ptr<BannerView>& banner) {
    if (flag && banner) banner->Hide();
}

// The banners a panel can show, in the order it shows them, with what takes each down.
struct Placement {
    bool show_ads::*flag;
    void (AdsControl::*show)();
    void (AdsControl::*close)();
};
// A new banner flag needs a row here to be both shown and taken down; a flag without one is
// ignored by both loops.
constexpr Placement kPlacements[] = {
    {&show_ads::big_bannerBottomLeft, &AdsControl::ShowBigBanner, &AdsControl::closeBannerBig},
    {&show_ads::banner_TopLeft, &AdsControl::ShowBannerTopLeft, &AdsControl::closeBannerTopLeft},
    {&show_ads::banner_TopRight, &AdsControl::ShowBannerTopRight, &AdsControl::closeBannerTopRight},
    {&show_ads::normalBanner, &AdsControl::ShowBanner, &AdsControl::closeBanner},
    {&show_ads::banner_Bottom, &AdsControl::ShowBannerBottom, &AdsControl::closeBannerBottom},
    {&show_ads::big_bannerTopLeft, &AdsControl::ShowBigBannerTopLeft, &AdsControl::closeBannerBigTopLeft},
};

}  // namespace

void show_ads::OnEnable() {
    AdsControl* ads = AdsControl::_instance.Get();
    if (!ads) {
        hw::Debug::LogWarning("show_ads: no AdsControl in the scene; nothing to show");
        return;
    }
    if (ads->ready()) Apply();  // else the manager applies it when its placements are made
}

// Closes only the banners whose show flags are set, and reads those flags now, not as they were
// when the panel opened. Interstitials are not touched.
void show_ads::OnDisable() {
    AdsControl* ads = AdsControl::_instance.Get();
    if (!hideOnDisable || !show_banner || !ads || !ads->ready()) return;
    for (const Placement& p : kPlacements)
        if (this->*p.flag) (ads->*p.close)();
}

void show_ads::Apply() {
    AdsControl* ads = AdsControl::_instance.Get();
    if (!ads) return;
    // Hiding comes before showing, so with isHideBanner and normalBanner both set, adsBanner is
    // hidden and ShowBanner still runs after it. The hides don't depend on show_banner.
    Hide(isHideBanner, ads->adsBanner);
    Hide(isHideLeft, ads->adsBannerTopLeft);
    Hide(isHideRight, ads->adsBannerTopRight);
    Hide(isHideBig, ads->adsBigBanner);
    Hide(isHideBigTopLeft, ads->adsBigBannerTopLeft);
    if (isHideBottom) ads->closeBannerBottom();

    if (show_banner)
        for (const Placement& p : kPlacements)
            if (this->*p.flag) (ads->*p.show)();

    // Independent of show_banner: a panel can ask for an interstitial without any banner.
    if (interstitial1) ads->InterStitail1_Show();
    if (interstitial2) ads->InterStitail2_Show();
}

void show_ads::Bind(hw::TypeBuilder<show_ads>& b) {
    b.Field("show_banner", &show_ads::show_banner);
    b.Field("big_bannerBottomLeft", &show_ads::big_bannerBottomLeft);
    b.Field("big_bannerTopLeft", &show_ads::big_bannerTopLeft);
    b.Field("normalBanner", &show_ads::normalBanner);
    b.Field("banner_Bottom", &show_ads::banner_Bottom);
    b.Field("banner_TopLeft", &show_ads::banner_TopLeft);
    b.Field("banner_TopRight", &show_ads::banner_TopRight);
    b.Field("isHideBanner", &show_ads::isHideBanner);
    b.Field("isHideBig", &show_ads::isHideBig);
    b.Field("isHideBigTopLeft", &show_ads::isHideBigTopLeft);
    b.Field("isHideLeft", &show_ads::isHideLeft);
    b.Field("isHideRight", &show_ads::isHideRight);
    b.Field("isHideBottom", &show_ads::isHideBottom);
    b.Field("interstitial1", &show_ads::interstitial1);
    b.Field("interstitial2", &show_ads::interstitial2);
    b.Field("hideOnDisable", &show_ads::hideOnDisable);
    b.Singleton<AdsControl>();
}

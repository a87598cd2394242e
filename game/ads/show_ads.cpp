#include "game/ads/show_ads.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/ads/AdsControl.h"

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
    b.Singleton<AdsControl>();
}

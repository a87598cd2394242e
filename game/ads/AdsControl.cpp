#include "game/ads/AdsControl.h"

#include "platform/reflect/TypeBuilder.h"

void AdsControl::Bind(hw::TypeBuilder<AdsControl>& b) {
    // interstitial (std::shared_ptr<InterstitialAd>) is run-time state with no scene form.
    // interstitial2 (std::shared_ptr<InterstitialAd>) is run-time state with no scene form.
    // interstitial3 (std::shared_ptr<InterstitialAd>) is run-time state with no scene form.
    // adsBanner (std::shared_ptr<BannerView>) is run-time state with no scene form.
    // adsBannerTopLeft (std::shared_ptr<BannerView>) is run-time state with no scene form.
    // adsBannerBottom (std::shared_ptr<BannerView>) is run-time state with no scene form.
    // adsBannerTopRight (std::shared_ptr<BannerView>) is run-time state with no scene form.
    // adsBigBanner (std::shared_ptr<BannerView>) is run-time state with no scene form.
    // adsBigBannerTopLeft (std::shared_ptr<BannerView>) is run-time state with no scene form.
    b.Field("isTestAds", &AdsControl::isTestAds);
    b.Field("AdAppID_Android", &AdsControl::AdAppID_Android);
    b.Field("AdID_Interstital_Android", &AdsControl::AdID_Interstital_Android);
    b.Field("AdID_Banner_Android", &AdsControl::AdID_Banner_Android);
    b.Field("AdID_Banner_Android_TopLeft", &AdsControl::AdID_Banner_Android_TopLeft);
    b.Field("AdID_Banner_Android_TopRight", &AdsControl::AdID_Banner_Android_TopRight);
    b.Field("AdID_Banner_Android_Big", &AdsControl::AdID_Banner_Android_Big);
    b.Field("AdID_RewardVideo_Android", &AdsControl::AdID_RewardVideo_Android);
    b.Field("adAppid", &AdsControl::adAppid);
    b.Field("adInterId", &AdsControl::adInterId);
    b.Field("adBannerId", &AdsControl::adBannerId);
    b.Field("adBannerLeftId", &AdsControl::adBannerLeftId);
    b.Field("adBannerRightId", &AdsControl::adBannerRightId);
    b.Field("adRewardVideoId", &AdsControl::adRewardVideoId);
    b.Method("InitAdsApp", &AdsControl::InitAdsApp);
    b.Method("RequestInterstitial", &AdsControl::RequestInterstitial);
    b.Method("RequestAdsBanner", &AdsControl::RequestAdsBanner);
    b.Method("RequestAdsBannerBottom", &AdsControl::RequestAdsBannerBottom);
    b.Method("RequestAdsBannerTopLeft", &AdsControl::RequestAdsBannerTopLeft);
    b.Method("RequestAdsBannerTopRight", &AdsControl::RequestAdsBannerTopRight);
    b.Method("RequestAdsBigBanner", &AdsControl::RequestAdsBigBanner);
    b.Method("RequestAdsBigBannerTopLeft", &AdsControl::RequestAdsBigBannerTopLeft);
    b.Method("RequestRewardBasedVideoAd", &AdsControl::RequestRewardBasedVideoAd);
    b.Method("ShowRewardVideo", &AdsControl::ShowRewardVideo);
    b.Method("ShowInterstial", &AdsControl::ShowInterstial);
    b.Method("InterStitail1_Show", &AdsControl::InterStitail1_Show);
    b.Method("InterStitail2_Show", &AdsControl::InterStitail2_Show);
    b.Method("panalAd", &AdsControl::panalAd);
    b.Method("CheckInterStitialAdAvailable", &AdsControl::CheckInterStitialAdAvailable);
    b.Method("ShowBanner", &AdsControl::ShowBanner);
    b.Method("ShowBannerBottom", &AdsControl::ShowBannerBottom);
    b.Method("ShowBannerTopLeft", &AdsControl::ShowBannerTopLeft);
    b.Method("ShowBannerTopRight", &AdsControl::ShowBannerTopRight);
    b.Method("ShowBigBanner", &AdsControl::ShowBigBanner);
    b.Method("ShowBigBannerTopLeft", &AdsControl::ShowBigBannerTopLeft);
    b.Method("closeBanner", &AdsControl::closeBanner);
    b.Method("closeBannerTopLeft", &AdsControl::closeBannerTopLeft);
    b.Method("closeBannerTopRight", &AdsControl::closeBannerTopRight);
    b.Method("closeBannerBottom", &AdsControl::closeBannerBottom);
    b.Method("closeBannerBig", &AdsControl::closeBannerBig);
    b.Method("closeBannerBigTopLeft", &AdsControl::closeBannerBigTopLeft);
    b.Method("destroyBanner", &AdsControl::destroyBanner);
}

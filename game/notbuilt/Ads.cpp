// Placeholders of the ads subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/ads/AdsControl.h"
#include "game/ads/show_ads.h"
#include "game/notbuilt/NotBuilt.h"

// AdsControl

void AdsControl::InitAdsApp() {
    // The name in each warning is typed by hand, so renaming an operation means editing its string
    // as well, or a search for the new name misses it.
    hw::Debug::LogWarning("not built yet: AdsControl::InitAdsApp");
}

void AdsControl::RequestInterstitial() {
    // Leaves no state behind, so ShowInterstial behaves the same whether or not a request came
    // first.
    hw::Debug::LogWarning("not built yet: AdsControl::RequestInterstitial");
}

void AdsControl::RequestAdsBanner() {
    // The banner operations take no arguments: the position is part of the name, so each position
    // has a body and a warning of its own.
    hw::Debug::LogWarning("not built yet: AdsControl::RequestAdsBanner");
}

void AdsControl::RequestAdsBannerBottom() {
    hw::Debug::LogWarning("not built yet: AdsControl::RequestAdsBannerBottom");
}

void AdsControl::RequestAdsBannerTopLeft() {
    hw::Debug::LogWarning("not built yet: AdsControl::RequestAdsBannerTopLeft");
}

void AdsControl::RequestAdsBannerTopRight() {
    hw::Debug::LogWarning("not built yet: AdsControl::RequestAdsBannerTopRight");
}

void AdsControl::RequestAdsBigBanner() {
    hw::Debug::LogWarning("not built yet: AdsControl::RequestAdsBigBanner");
}

void AdsControl::RequestAdsBigBannerTopLeft() {
    hw::Debug::LogWarning("not built yet: AdsControl::RequestAdsBigBannerTopLeft");
}

void AdsControl::RequestRewardBasedVideoAd() {
    // Nothing is loaded here, and no callback is set up to report a result.
    hw::Debug::LogWarning("not built yet: AdsControl::RequestRewardBasedVideoAd");
}

void AdsControl::ShowRewardVideo() {
    // Returns right after logging; no video plays and no reward is granted from here.
    hw::Debug::LogWarning("not built yet: AdsControl::ShowRewardVideo");
}

void AdsControl::ShowInterstial() {
    hw::Debug::LogWarning("not built yet: AdsControl::ShowInterstial");
}

void AdsControl::InterStitail1_Show() {
    // The string repeats the identifier's own spelling, which lets one search find both the method
    // and its log line.
    hw::Debug::LogWarning("not built yet: AdsControl::InterStitail1_Show");
}

void AdsControl::InterStitail2_Show() {
    hw::Debug::LogWarning("not built yet: AdsControl::InterStitail2_Show");
}

void AdsControl::panalAd() {
    hw::Debug::LogWarning("not built yet: AdsControl::panalAd");
}

bool AdsControl::CheckInterStitialAdAvailable() {
    hw::Debug::LogWarning("not built yet: AdsControl::CheckInterStitialAdAvailable");
    // The empty braces value-initialise the bool to false, so a caller that asks first is told
    // that no interstitial is available.
    return {};
}

void AdsControl::ShowBanner() {
    // Does not look at whether RequestAdsBanner ran before.
    hw::Debug::LogWarning("not built yet: AdsControl::ShowBanner");
}

void AdsControl::ShowBannerBottom() {
    hw::Debug::LogWarning("not built yet: AdsControl::ShowBannerBottom");
}

void AdsControl::ShowBannerTopLeft() {
    hw::Debug::LogWarning("not built yet: AdsControl::ShowBannerTopLeft");
}

void AdsControl::ShowBannerTopRight() {
    hw::Debug::LogWarning("not built yet: AdsControl::ShowBannerTopRight");
}

void AdsControl::ShowBigBanner() {
    hw::Debug::LogWarning("not built yet: AdsControl::ShowBigBanner");
}

void AdsControl::ShowBigBannerTopLeft() {
    hw::Debug::LogWarning("not built yet: AdsControl::ShowBigBannerTopLeft");
}

void AdsControl::closeBanner() {
    // Closing does not depend on a banner being shown, and repeated calls differ only in the extra
    // log lines.
    hw::Debug::LogWarning("not built yet: AdsControl::closeBanner");
}

void AdsControl::closeBannerTopLeft() {
    hw::Debug::LogWarning("not built yet: AdsControl::closeBannerTopLeft");
}

void AdsControl::closeBannerTopRight() {
    hw::Debug::LogWarning("not built yet: AdsControl::closeBannerTopRight");
}

void AdsControl::closeBannerBottom() {
    hw::Debug::LogWarning("not built yet: AdsControl::closeBannerBottom");
}

void AdsControl::closeBannerBig() {
    hw::Debug::LogWarning("not built yet: AdsControl::closeBannerBig");
}

void AdsControl::closeBannerBigTopLeft() {
    hw::Debug::LogWarning("not built yet: AdsControl::closeBannerBigTopLeft");
}

void AdsControl::destroyBanner() {
    // Releases nothing, since the requests above create nothing.
    hw::Debug::LogWarning("not built yet: AdsControl::destroyBanner");
}

void AdsControl::Awake() {
    // Assigns no fields and does not call InitAdsApp, so that warning appears only when something
    // else calls it.
    hw::Debug::LogWarning("not built yet: AdsControl::Awake");
}

void AdsControl::Start() {
    hw::Debug::LogWarning("not built yet: AdsControl::Start");
}

void AdsControl::HandleInitCompleteAction() {
    // Does not go on to request any ad once called.
    hw::Debug::LogWarning("not built yet: AdsControl::HandleInitCompleteAction");
}

// show_ads

void show_ads::OnEnable() {
    // Warns on every call, not just the first, so switching the object on repeatedly adds a line
    // each time.
    hw::Debug::LogWarning("not built yet: show_ads::OnEnable");
}

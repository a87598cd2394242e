#pragma once
// AdsControl: every ad placement: six banners and one interstitial, requested at start,
// hidden, then shown and hidden by show_ads panels. A closed interstitial is requested again.
// Panels already open when the placements are first requested get what they ask for then.
// While the interstitial covers the screen the game stands still, silent, with the pointer
// free for its close button; closing it gives the game back as it was. With ads off in the
// settings file nothing is requested or shown.

#include <vector>

#include <memory>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSize.h"
#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
class InterstitialAd;
class BannerView;
}  // namespace hw

// The ads service's placements (platform/ads).
using InterstitialAd = hw::InterstitialAd;
using BannerView = hw::BannerView;

class AdsControl : public hw::Component {
public:
    static inline hw::Ref<AdsControl> _instance;

    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<InterstitialAd> interstitial2;
    std::shared_ptr<InterstitialAd> interstitial3;
    std::shared_ptr<BannerView> adsBanner;
    std::shared_ptr<BannerView> adsBannerTopLeft;
    std::shared_ptr<BannerView> adsBannerBottom;
    std::shared_ptr<BannerView> adsBannerTopRight;
    std::shared_ptr<BannerView> adsBigBanner;
    std::shared_ptr<BannerView> adsBigBannerTopLeft;
    bool isTestAds = false;
    std::string AdAppID_Android;
    std::string AdID_Interstital_Android;
    std::string AdID_Banner_Android;
    std::string AdID_Banner_Android_TopLeft;
    std::string AdID_Banner_Android_TopRight;
    std::string AdID_Banner_Android_Big;
    std::string AdID_RewardVideo_Android;
    std::string adAppid;
    std::string adInterId;
    std::string adBannerId;
    std::string adBannerLeftId;
    std::string adBannerRightId;
    std::string adRewardVideoId;

    void InitAdsApp();
    void RequestInterstitial();
    void RequestAdsBanner();
    void RequestAdsBannerBottom();
    void RequestAdsBannerTopLeft();
    void RequestAdsBannerTopRight();
    void RequestAdsBigBanner();
    void RequestAdsBigBannerTopLeft();
    void RequestRewardBasedVideoAd();
    void ShowRewardVideo();
    void ShowInterstial();
    void InterStitail1_Show();
    void InterStitail2_Show();
    void panalAd();
    bool CheckInterStitialAdAvailable();
    void ShowBanner();
    void ShowBannerBottom();
    void ShowBannerTopLeft();
    void ShowBannerTopRight();
    void ShowBigBanner();
    void ShowBigBannerTopLeft();
    void closeBanner();
    void closeBannerTopLeft();
    void closeBannerTopRight();
    void closeBannerBottom();
    void closeBannerBig();
    void closeBannerBigTopLeft();
    void destroyBanner();

    // Whether placements exist to be shown: false before the first frame and with ads off.
    bool ready() const { return started && adsOn; }

    void Awake() override;
    void Start() override;
    // Takes the placements down: they would stay on screen after their scene.
    void OnDestroy() override;

    static void Bind(hw::TypeBuilder<AdsControl>& b);

private:
    bool adsOn = true;
    bool started = false;
    // The game as the interstitial found it, given back when it closes.
    bool holding = false;
    float heldTimeScale = 1;
    int heldLockState = 0;
    bool heldCursorVisible = true;
    bool heldListenerPause = false;

    void HoldTheGame();
    void GiveTheGameBack();
    // For scenarios: the banners now on screen, by their field names, and the interstitial.
    std::vector<std::string> shownBanners() const;
    bool interstitialShowing() const;

    void HandleInitCompleteAction();
    // Creates and loads one banner; the old one in `slot` is destroyed, or it would
    // stay on screen with nothing left to hide it.
    void RequestBanner(std::shared_ptr<BannerView>& slot, const std::string& unit, bool adaptive,
                       hw::AdPosition position, bool logLoading);
    void RequestSized(std::shared_ptr<BannerView>& slot, const std::string& unit, hw::AdSize size,
                      hw::AdPosition position, bool logLoading);
    void KeepInterstitial(std::shared_ptr<InterstitialAd> ad);
};

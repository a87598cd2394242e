#pragma once
// The offline ads service: house ads served with no network, standing in for a
// mobile ads network. One per world, owned by its AdsSystem; BannerView and
// InterstitialAd reach it through Current().
//
// Guarantees:
// - Every answer (initialisation complete, banner or interstitial loaded or
//   failed, interstitial opened, closed or failed to open) arrives on the main
//   thread between frames, in the AdsSystem's EndFrame, in the order it was
//   posted, never inside the call that caused it.
// - Loads answer after SettingsFile::Current().ads.latency seconds of real time
//   (game time scale does not slow them). Each load fills with probability
//   ads.fillRate: 1 always fills and 0 never does, without drawing; in between
//   one hw::Random::value() draw decides, so a seeded run fills the same way
//   every time.
// - Unit ids: any non-empty id is served (the test units of hw::AdTestUnits and
//   the ids of the settings file alike); an empty id is an invalid request.
//   Nothing is initialised first: loading works before Initialize, as the game's
//   test mode needs.
// - One interstitial shows at a time, over everything, with a close button in
//   its upper-right corner (mouse or touch). Headless runs close it by
//   themselves after ads.autoClose seconds of real time.
// - Banners are drawn at their size and position in the GUI pass when a window
//   draws; headless runs draw nothing and pay nothing for them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/HouseAd.h"
#include "platform/render/Rect.h"

namespace hw {

class BannerView;
class InterstitialAd;
struct AdSettings;

class AdsService : public std::enable_shared_from_this<AdsService> {
public:
    AdsService();
    ~AdsService();
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    // The current world's service, or null when that world runs no AdsSystem.
    static std::shared_ptr<AdsService> Current();

    // Starts the service; `onComplete` arrives between frames after the latency.
    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    // Runs `callback` between frames once `delaySeconds` of real time have passed.
    void Post(double delaySeconds, std::function<void()> callback);
    // Real seconds the service has run (advanced once a frame).
    double now() const { return now_; }

    // One fill decision under the current settings.
    bool DrawFill();
    double latency() const;
    // The next house ad, in turn.
    int NextCreative();
    static const HouseAd& Creative(int index);

    // Frame hooks, called by AdsSystem.
    void HandlePointer();
    void Advance(double realDelta, bool headless);
    // Records the draw commands of every visible placement; call inside the GUI pass.
    void Draw() const;

    // Banners that are loaded, shown and not destroyed, oldest first.
    std::vector<std::shared_ptr<BannerView>> VisibleBanners() const;
    // The interstitial on screen, or null.
    InterstitialAd* showing() const { return showing_.get(); }
    // Closes the interstitial on screen as its close button does; false when none is.
    bool CloseInterstitial();
    // The close button, in GUI space (upper-left origin, y down).
    static Rect CloseButtonRect();

    // For BannerView and InterstitialAd.
    void Track(const std::shared_ptr<BannerView>& banner);
    bool BeginShow(const std::shared_ptr<InterstitialAd>& ad);
    // Takes `ad` off the screen; `notify` posts its closed event.
    void EndShow(const InterstitialAd& ad, bool notify);

private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> callback;
    };

    void DrawBanner(const BannerView& banner) const;
    void DrawInterstitial() const;

    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    bool initialized_ = false;
    int nextCreative_ = 0;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::shared_ptr<InterstitialAd> showing_;
    double shownAt_ = 0;
};

}  // namespace hw

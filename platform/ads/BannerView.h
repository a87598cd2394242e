#pragma once
// A banner placement of the offline ads service. Made with a unit id, a size and
// a position; LoadAd asks for a house ad. A banner is shown from creation until
// Hide, and is drawn while it is loaded and shown. Destroy takes it off the
// screen for good: later calls do nothing. A second LoadAd replaces the first's
// pending answer (the first never arrives).
//
// Events arrive between frames (see AdsService). A view made while no ads
// service runs logs a warning on LoadAd and never loads.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/render/Rect.h"

namespace hw {

class AdsService;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }
    bool destroyed() const { return destroyed_; }
    // Which house ad it shows once loaded.
    int creative() const { return creative_; }
    // Where it is drawn on the current screen, GUI space (upper-left origin, y down).
    Rect ScreenRect() const;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

private:
    void Answer(int generation, bool filled);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    int creative_ = 0;
    int generation_ = 0;
};

}  // namespace hw

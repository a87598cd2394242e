#pragma once
// A full-screen interstitial of the offline ads service. Load answers between
// frames with either an ad or an error, never both. A loaded ad can be shown
// once: CanShowAd is true from the load until it is shown or destroyed. Show on
// an ad that cannot show posts OnAdFullScreenContentFailed; otherwise it posts
// OnAdFullScreenContentOpened and, when the player closes it (or a headless run
// closes it by itself), OnAdFullScreenContentClosed. Destroy takes a shown ad off
// the screen without a closed event. All events arrive between frames.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"

namespace hw {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    bool CanShowAd() const;
    void Show();
    void Destroy();

    // A line describing the answer, for the log ("house ad 2 for unit ...").
    std::string GetResponseInfo() const;
    const std::string& adUnitId() const { return adUnitId_; }
    int creative() const { return creative_; }
    bool showing() const { return showing_; }
    bool destroyed() const { return destroyed_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // Made by Load; public for std::make_shared.
    InterstitialAd(std::string adUnitId, int creative);

private:
    friend class AdsService;
    void PostFailed(AdError error);

    std::string adUnitId_;
    int creative_ = 0;
    bool used_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

}  // namespace hw

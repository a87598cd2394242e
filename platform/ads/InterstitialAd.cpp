/*
 * Carries an interstitial from load to close by posting to the service, which calls the handlers
 * later. Load makes the object only when a filled answer is delivered; Show claims the single
 * screen slot through BeginShow, and the service clears showing_ when the ad closes. used_ is
 * never reset, so a shown ad stays spent.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdsService.h"
#include "platform/log/Debug.h"

namespace hw {

InterstitialAd::InterstitialAd(std::string adUnitId, int creative)
    : adUnitId_(std::move(adUnitId)), creative_(creative) {}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/,
                          LoadCallback callback) {
    auto service = AdsService::Current();
    if (!service) {
        Debug::LogWarning("InterstitialAd: no ads service is running; nothing is loaded");
        return;
    }
    bool filled = !adUnitId.empty() && service->DrawFill();
    std::weak_ptr<AdsService> weak = service;
    service->Post(service->latency(), [weak, adUnitId, filled, done = std::move(callback)] {
        if (!done) return;
        if (!filled) {
            done(nullptr, adUnitId.empty() ? AdError{AdError::kInvalidRequest, "Invalid ad unit id."}
                                           : AdError{AdError::kNoFill, "No fill."});
            return;
        }
        auto s = weak.lock();
        // The creative is taken at delivery, so failed loads do not use up a turn.
        done(std::make_shared<InterstitialAd>(adUnitId, s ? s->NextCreative() : 0), std::nullopt);
    });
}

// Looks at this ad alone; Show can still fail while another ad holds the screen.
bool InterstitialAd::CanShowAd() const { return !used_ && !destroyed_; }

void InterstitialAd::Show() {
    if (destroyed_) return PostFailed({AdError::kNotReady, "The ad was destroyed."});
    if (used_) return PostFailed({AdError::kAlreadyUsed, "The ad has already been shown."});
    auto service = AdsService::Current();
    if (!service) {
        Debug::LogWarning("InterstitialAd: no ads service is running; nothing is shown");
        return;
    }
    auto self = shared_from_this();
    if (!service->BeginShow(self))
        return PostFailed({AdError::kNotReady, "Another ad is already showing."});
    // Set only once the slot is won, so a refused ad can be tried again later.
    used_ = true;
    showing_ = true;
    // Holding `self` keeps the ad alive until the handler has run.
    service->Post(0, [self] {
        auto handler = self->OnAdFullScreenContentOpened;
        if (handler) handler();
    });
}

void InterstitialAd::PostFailed(AdError error) {
    auto service = AdsService::Current();
    if (!service) return;
    service->Post(0, [self = shared_from_this(), error] {
        auto handler = self->OnAdFullScreenContentFailed;
        if (handler) handler(error);
    });
}

void InterstitialAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (showing_)
        if (auto service = AdsService::Current()) service->EndShow(*this, false);
    // EndShow clears this too; the line covers a service that is already gone.
    showing_ = false;
}

std::string InterstitialAd::GetResponseInfo() const {
    return "house ad " + std::to_string(creative_) + " (" + AdsService::Creative(creative_).title +
           ") for unit " + adUnitId_;
}

}  // namespace hw

/*
 * Turns a load into a later answer and works out where the banner is drawn. LoadAd settles the
 * outcome at once and posts it; Answer, run by the service, stores the result and calls the
 * handler. The banner draws nothing itself: the service reads its flags, creative number and
 * ScreenRect.
 */
#include "platform/ads/BannerView.h"

#include <algorithm>

#include "platform/ads/AdsService.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"

namespace hw {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)),
      size_{std::max(1, size.width), std::max(1, size.height)},
      position_(position) {}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) return;
    auto service = AdsService::Current();
    if (!service) {
        Debug::LogWarning("BannerView: no ads service is running; the banner stays empty");
        return;
    }
    service->Track(shared_from_this());
    // Numbers the load so that a newer one cancels it: after two calls the counter is 2, and the
    // answer carrying 1 is dropped.
    int generation = ++generation_;
    // The random draw happens at the request, so seeded outcomes follow the order of calls; an
    // empty id takes no draw.
    bool filled = !adUnitId_.empty() && service->DrawFill();
    std::weak_ptr<BannerView> self = weak_from_this();
    service->Post(service->latency(), [self, generation, filled] {
        if (auto banner = self.lock()) banner->Answer(generation, filled);
    });
}

void BannerView::Answer(int generation, bool filled) {
    if (destroyed_ || generation != generation_) return;
    if (filled) {
        if (auto service = AdsService::Current()) creative_ = service->NextCreative();
        loaded_ = true;
        // The handler is copied because it may replace itself or drop the banner while running.
        auto handler = OnBannerAdLoaded;
        if (handler) handler();
        return;
    }
    // A failure leaves loaded_ alone, so an ad from an earlier load stays up.
    AdError error = adUnitId_.empty() ? AdError{AdError::kInvalidRequest, "Invalid ad unit id."}
                                      : AdError{AdError::kNoFill, "No fill."};
    auto handler = OnBannerAdLoadFailed;
    if (handler) handler(error);
}

void BannerView::Show() {
    if (!destroyed_) shown_ = true;
}

void BannerView::Hide() {
    if (!destroyed_) shown_ = false;
}

void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    shown_ = false;
}

Rect BannerView::ScreenRect() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float w = static_cast<float>(size_.width), h = static_cast<float>(size_.height);
    float left = 0, centre = (sw - w) * 0.5f, right = sw - w;
    float top = 0, middle = (sh - h) * 0.5f, bottom = sh - h;
    switch (position_) {
        case AdPosition::Top: return {centre, top, w, h};
        case AdPosition::Bottom: return {centre, bottom, w, h};
        case AdPosition::TopLeft: return {left, top, w, h};
        case AdPosition::TopRight: return {right, top, w, h};
        case AdPosition::BottomLeft: return {left, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
        case AdPosition::Center: break;
    }
    return {centre, middle, w, h};
}

}  // namespace hw

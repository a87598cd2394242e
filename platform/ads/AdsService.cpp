/*
 * Serves a small rotation of built-in ads through a queue of timed callbacks, and paints them from
 * plain rectangles and labels. Post stamps a callback with a due time on now_, a clock that moves
 * only in Advance, which also runs what has come due and forgets dead banners. The interstitial in
 * showing_ steers input, timing and drawing alike; BeginShow sets it, and closing by button or by
 * timeout goes through EndShow.
 */
#include "platform/ads/AdsService.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/GameSettings.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Text.h"

namespace hw {
namespace {

// The house ads: the game advertising its own street.
const std::array<HouseAd, 4>& Creatives() {
    static const std::array<HouseAd, 4> ads = {{
        {"Hearthwork Hardware", "Hammers, wrenches and brooms for every room",
         {0.13f, 0.32f, 0.55f, 1}, {1.0f, 0.78f, 0.25f, 1}},
        {"Granny's Kitchen", "Plates that survive a cat. Almost.",
         {0.55f, 0.18f, 0.20f, 1}, {1.0f, 0.93f, 0.80f, 1}},
        {"Street Market", "Fresh paint and new chairs, open every day",
         {0.16f, 0.45f, 0.27f, 1}, {0.95f, 0.95f, 0.60f, 1}},
        {"Cozy Beds & Co.", "Sleep right through to sunrise",
         {0.33f, 0.22f, 0.50f, 1}, {0.85f, 0.80f, 1.0f, 1}},
    }};
    return ads;
}

// One white pixel, made on first use and shared. Stretched over a rectangle and tinted by the GUI
// colour, it gives Fill its solid blocks.
const std::shared_ptr<const Texture2D>& White() {
    static const auto texture = std::make_shared<const Texture2D>(1, 1, Color::white());
    return texture;
}

void Fill(Rect r, Color c) {
    GUI::SetColor(c);
    GUI::DrawTexture(r, White());
}

// The edges lie inside r, so a frame never grows its placement. Corners are painted twice, which
// would show with a translucent colour.
void Frame(Rect r, float t, Color c) {
    Fill({r.x, r.y, r.width, t}, c);
    Fill({r.x, r.y + r.height - t, r.width, t}, c);
    Fill({r.x, r.y, t, r.height}, c);
    Fill({r.x + r.width - t, r.y, t, r.height}, c);
}

// GUI labels are drawn at this size, from their rect's upper-left corner.
constexpr int kLabelSize = 14;

void Write(Rect r, const std::string& text, Color c) {
    GUI::SetColor(c);
    GUI::Label(r, text);
}

// Text wider than r starts at its left edge. A line counts as 14 * 1.15 = 16.1 high, so in a
// 40-high button it starts 11.95 below the top.
void CentredText(Rect r, const std::string& text, Color c) {
    float w = std::min(r.width, hw::Text::Measure(text, kLabelSize));
    Write({r.x + (r.width - w) * 0.5f, r.y + (r.height - kLabelSize * 1.15f) * 0.5f, w + 2, r.height}, text, c);
}

// The little yellow "Ad" tag every placement carries.
void Badge(float x, float y) {
    Fill({x, y, 24, 16}, {1.0f, 0.85f, 0.1f, 1});
    Write({x + 4, y, 24, 16}, "Ad", Color::black());
}

// A house in blocks, the picture of every interstitial.
void House(Rect area, const HouseAd& ad) {
    float w = area.width, h = area.height;
    Rect body{area.x + w * 0.2f, area.y + h * 0.45f, w * 0.6f, h * 0.55f};
    // The roof is five stacked bars, each 0.09 of the height and narrower than the one below: from
    // 0.8 of the width at the bottom to 0.32 at the top, where the last bar meets the area's upper
    // edge.
    for (int step = 0; step < 5; ++step) {
        float inset = w * 0.06f * static_cast<float>(step);
        Fill({area.x + w * 0.1f + inset, area.y + h * 0.45f - h * 0.09f * static_cast<float>(step + 1),
              w * 0.8f - 2 * inset, h * 0.09f},
             {0.45f, 0.20f, 0.15f, 1});
    }
    Fill(body, {0.93f, 0.88f, 0.78f, 1});
    Fill({body.x + body.width * 0.42f, body.y + body.height * 0.45f, body.width * 0.16f,
          body.height * 0.55f},
         ad.background);
    for (float fx : {0.1f, 0.7f})
        Fill({body.x + body.width * fx, body.y + body.height * 0.2f, body.width * 0.2f,
              body.height * 0.3f},
             {0.55f, 0.80f, 0.95f, 1});
}

}  // namespace

AdsService::AdsService() = default;
AdsService::~AdsService() = default;

std::shared_ptr<AdsService> AdsService::Current() {
    World* world = World::Current();
    AdsSystem* system = world ? world->GetSystem<AdsSystem>() : nullptr;
    return system ? system->shared() : nullptr;
}

void AdsService::Initialize(std::function<void()> onComplete) {
    // The callback holds the service weakly, because a shared pointer inside its own queue would
    // keep the service alive. The flag is set first, so onComplete already sees initialized() as
    // true.
    Post(latency(), [self = weak_from_this(), done = std::move(onComplete)] {
        if (auto s = self.lock()) s->initialized_ = true;
        if (done) done();
    });
}

// Empty callbacks are dropped; a negative or non-finite delay counts as zero. Even a zero delay
// only queues the callback, and Advance runs it.
void AdsService::Post(double delaySeconds, std::function<void()> callback) {
    if (!callback) return;
    double delay = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
    pending_.push_back({now_ + delay, nextOrder_++, std::move(callback)});
}

bool AdsService::DrawFill() {
    double rate = SettingsFile::Current().ads.fillRate;
    if (!(rate > 0)) return false;  // NaN reads as never
    if (rate >= 1) return true;
    return Random::value() < rate;
}

double AdsService::latency() const {
    double l = SettingsFile::Current().ads.latency;
    return std::isfinite(l) ? std::max(0.0, l) : 0.0;
}

int AdsService::NextCreative() {
    int index = nextCreative_;
    nextCreative_ = (nextCreative_ + 1) % static_cast<int>(Creatives().size());
    return index;
}

const HouseAd& AdsService::Creative(int index) {
    const auto& all = Creatives();
    int n = static_cast<int>(all.size());
    // Wraps any index into the list, negative ones included: with four ads, 5 gives 1 and -1 gives
    // 3.
    return all[static_cast<size_t>(((index % n) + n) % n)];
}

// Tracking the same banner again adds nothing. The list holds weak pointers, so it doesn't keep a
// view alive, and its order is the drawing order.
void AdsService::Track(const std::shared_ptr<BannerView>& banner) {
    for (const auto& b : banners_)
        if (b.lock() == banner) return;
    banners_.push_back(banner);
}

// Refuses a null ad, or any ad while another is up. The shared pointer kept here holds the ad
// alive until EndShow, even if its owner lets go of it.
bool AdsService::BeginShow(const std::shared_ptr<InterstitialAd>& ad) {
    if (showing_ || !ad) return false;
    showing_ = ad;
    shownAt_ = now_;
    return true;
}

void AdsService::EndShow(const InterstitialAd& ad, bool notify) {
    if (showing_.get() != &ad) return;
    // showing_ may be the last owner of the object that ad refers to. Moving it into a local keeps
    // that object alive here, and the posted callback's copy keeps it until the closed event has
    // run.
    std::shared_ptr<InterstitialAd> closed = std::move(showing_);
    showing_.reset();
    closed->showing_ = false;
    if (!notify) return;
    Post(0, [closed] {
        // Copied first: the handler may drop or replace the ad it belongs to.
        auto handler = closed->OnAdFullScreenContentClosed;
        if (handler) handler();
    });
}

bool AdsService::CloseInterstitial() {
    if (!showing_) return false;
    EndShow(*showing_, true);
    return true;
}

// On a 1920-wide screen the button spans x 1860 to 1904 and y 16 to 60.
Rect AdsService::CloseButtonRect() {
    constexpr float kSize = 44, kMargin = 16;
    return {static_cast<float>(Screen::width()) - kSize - kMargin, kMargin, kSize, kSize};
}

void AdsService::HandlePointer() {
    if (!showing_) return;
    Rect button = CloseButtonRect();
    auto hit = [&](Vector2 screen) {  // screen space is y up, GUI space y down
        // On a 1080-high screen, a press at screen y 1042 becomes GUI y 38, inside the button.
        return button.Contains({screen.x, static_cast<float>(Screen::height()) - screen.y});
    };
    bool pressed = false;
    if (Input::GetMouseButtonDown(0)) {
        Vector3 m = Input::mousePosition();
        pressed = hit({m.x, m.y});
    }
    // Only a touch that begins on the button counts, so a finger already down when the ad opens
    // doesn't close it by sliding there.
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began && hit(t.position)) pressed = true;
    if (pressed) CloseInterstitial();
    // Nothing under the ad feels the click or touch, the closing one included.
    Input::CapturePointer();
}

void AdsService::Advance(double realDelta, bool headless) {
    // A negative or non-finite delta leaves the clock as it was, so due times never move further
    // away.
    if (std::isfinite(realDelta) && realDelta > 0) now_ += realDelta;
    if (headless && showing_) {
        double stay = SettingsFile::Current().ads.autoClose;
        // An unusable setting falls back to the default in AdSettings.
        if (!std::isfinite(stay) || stay <= 0) stay = AdSettings{}.autoClose;
        // Closing comes before the queue is split, so the closed event, due at now_, is delivered
        // in this same call.
        if (now_ - shownAt_ >= stay) CloseInterstitial();
    }
    // Only what is due now: answers posted while delivering wait for the next frame.
    std::vector<Pending> due;
    // Due entries leave pending_ before any of them runs, since a callback may call Post and make
    // the vector reallocate.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > now_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        // Equal due times fall back to posting order: of two entries due at 2.0, order 5 runs
        // before order 7.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) p.callback();
    // Pruning follows the callbacks, so a banner destroyed by one of them leaves the list in the
    // same frame.
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](const std::weak_ptr<BannerView>& b) {
                                      auto banner = b.lock();
                                      return !banner || banner->destroyed();
                                  }),
                   banners_.end());
}

std::vector<std::shared_ptr<BannerView>> AdsService::VisibleBanners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& b : banners_)
        if (auto banner = b.lock(); banner && banner->loaded() && banner->shown() && !banner->destroyed())
            out.push_back(std::move(banner));
    return out;
}

// Does nothing outside a GUI pass. The interstitial comes after the banners so that it covers
// them, and the caller's GUI colour is put back because every fill and label changes it.
void AdsService::Draw() const {
    if (!GUI::InPass()) return;
    Color before = GUI::color();
    for (const auto& banner : VisibleBanners()) DrawBanner(*banner);
    if (showing_) DrawInterstitial();
    GUI::SetColor(before);
}

void AdsService::DrawBanner(const BannerView& banner) const {
    const HouseAd& ad = Creative(banner.creative());
    Rect r = banner.ScreenRect();
    Fill(r, ad.background);
    Frame(r, 2, ad.accent);
    Badge(r.x + 4, r.y + 4);
    if (r.height >= 120) {  // a medium rectangle: a picture above the words
        House({r.x + r.width * 0.25f, r.y + 28, r.width * 0.5f, r.height * 0.5f}, ad);
        Write({r.x + 12, r.y + r.height * 0.5f + 40, r.width - 24, 20}, ad.title, ad.accent);
        Write({r.x + 12, r.y + r.height * 0.5f + 62, r.width - 24, 40}, ad.line, Color::white());
        return;
    }
    // A 50-high banner starts its text 6 below the top; under 46 high, the minimum of 4 applies.
    float top = r.y + std::max(4.0f, (r.height - 38) * 0.5f);  // two lines, centred
    Write({r.x + 34, top, r.width - 40, 18}, ad.title, ad.accent);
    Write({r.x + 34, top + 19, r.width - 40, 18}, ad.line, Color::white());
}

// Needs showing_ to be set, which Draw checks before calling.
void AdsService::DrawInterstitial() const {
    const HouseAd& ad = Creative(showing_->creative());
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Fill({0, 0, w, h}, {0.05f, 0.05f, 0.07f, 0.92f});
    // The card leaves at least 20 at each side and 50 above and below: a 600x500 screen gives
    // 560x400, a 1920x1080 one the full 640x460.
    float cw = std::min(w - 40, 640.0f), ch = std::min(h - 100, 460.0f);
    Rect card{(w - cw) * 0.5f, (h - ch) * 0.5f, cw, ch};
    Fill(card, ad.background);
    Frame(card, 4, ad.accent);
    Badge(card.x + 10, card.y + 10);
    House({card.x + cw * 0.3f, card.y + 40, cw * 0.4f, ch * 0.5f}, ad);
    Write({card.x + 30, card.y + ch * 0.5f + 70, cw - 60, 22}, ad.title, ad.accent);
    Write({card.x + 30, card.y + ch * 0.5f + 100, cw - 60, 44}, ad.line, Color::white());
    Rect cta{card.x + (cw - 200) * 0.5f, card.y + ch - 64, 200, 40};
    Fill(cta, ad.accent);
    CentredText(cta, "Visit the street", Color::black());
    // The same rectangle that HandlePointer tests, so the drawn button and its hit area agree.
    Rect close = CloseButtonRect();
    Fill(close, {0.15f, 0.15f, 0.15f, 1});
    Frame(close, 2, Color::white());
    CentredText(close, "X", Color::white());
}

}  // namespace hw

/*
 * Loads, shows, hides and destroys the game's banner and interstitial ads, and freezes the game
 * while an interstitial covers it. Awake settles the ad ids and the on/off switch, Start requests
 * the first ads and hides the banners, and the Show and close methods then work on whatever each
 * slot holds. Banner requests all pass through RequestSized, which replaces the slot's old banner.
 * Interstitials load asynchronously: the answer goes to KeepInterstitial, whose handlers hold the
 * game when the ad opens, give it back when it closes or fails, and ask for the next one.
 */
#include "game/ads/AdsControl.h"

#include "platform/objects/TypeBuilder.h"

#include <utility>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Cursor.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/settings/GameSettings.h"
#include "platform/time/Time.h"

#include "game/ads/show_ads.h"
#include "game/hud/GameCanvas.h"

namespace {

const char* const kNotReady = "Interstitial is not ready yet.";

// The keyword is read from the settings at each call, so a request carries the value current at
// that moment.
hw::AdRequest KeywordRequest() {
    hw::AdRequest request;
    request.AddKeyword(hw::SettingsFile::Current().ads.keyword);
    return request;
}

// A value set in the scene wins: "A" stays "A" whatever is configured, and only an empty field
// takes the configured id. If both are empty the field stays empty.
void TakeFromSettings(std::string& field, const std::string& configured) {
    if (field.empty()) field = configured;
}

// The error is logged only for an empty slot. A banner that was requested but has not finished
// loading is already in its slot, so it is simply told to show.
void ShowOrComplain(const std::shared_ptr<BannerView>& banner) {
    if (banner)
        banner->Show();
    else
        hw::Debug::LogError(kNotReady);
}

void HideIfPresent(const std::shared_ptr<BannerView>& banner) {
    if (banner) banner->Hide();
}

}  // namespace

// Has to run before Start, which relies on the ids and on adsOn being settled here.
void AdsControl::Awake() {
    // Set before the early return below, so the instance can be found even when ads are off.
    _instance = this;
    // Ids the scene leaves empty come from the settings file: none is built into the code.
    const hw::AdSettings& ads = hw::SettingsFile::Current().ads;
    TakeFromSettings(AdAppID_Android, ads.appId);
    TakeFromSettings(AdID_Interstital_Android, ads.interstitial);
    TakeFromSettings(AdID_Banner_Android, ads.banner);
    TakeFromSettings(AdID_Banner_Android_TopLeft, ads.bannerTopLeft);
    TakeFromSettings(AdID_Banner_Android_TopRight, ads.bannerTopRight);
    TakeFromSettings(AdID_Banner_Android_Big, ads.bannerBig);
    TakeFromSettings(AdID_RewardVideo_Android, ads.rewardVideo);
    // The settings file alone decides this switch, and the request and Show methods consult it.
    // The ids above are filled in either way.
    adsOn = ads.enabled;
    if (!adsOn) {
        hw::Debug::Log("AdsControl: ads are off in the settings file");
        return;
    }
    // Comes last because it reads both adsOn and the app id filled in above.
    InitAdsApp();
}

void AdsControl::Start() {
    // With ads off the slots stay empty and started stays false.
    if (!adsOn) return;
    RequestRewardBasedVideoAd();
    // The answer arrives through a callback, so the interstitial may still be missing when Start
    // ends.
    RequestInterstitial();
    RequestAdsBanner();
    RequestAdsBannerBottom();
    RequestAdsBannerTopRight();
    RequestAdsBigBanner();
    RequestAdsBigBannerTopLeft();
    // The top-left banner is not requested at start, so its slot may well be empty.
    HideIfPresent(adsBanner);
    // Requests put a banner object in its slot at once, so the others can be hidden here without
    // waiting for their loads.
    HideIfPresent(adsBannerTopLeft);
    HideIfPresent(adsBannerTopRight);
    closeBannerBottom();
    HideIfPresent(adsBigBanner);
    HideIfPresent(adsBigBannerTopLeft);
    // Turns true only once the banners have been requested and hidden, just before the open panels
    // are applied again.
    started = true;
    // Panels that opened with their scene found nothing to show yet.
    for (show_ads* panel : gameObject()->world()->FindObjectsOfType<show_ads>())
        if (panel->enabled()) panel->Apply();
}

void AdsControl::OnDestroy() {
    // Comes first because the time scale, cursor and audio pause are global: a scene torn down
    // under an open ad would otherwise pass its frozen state on to the next one.
    GiveTheGameBack();
    // The list holds pointers to the slots, so nothing is copied, and slots that were never filled
    // are skipped.
    for (auto* banner : {&adsBanner, &adsBannerTopLeft, &adsBannerBottom, &adsBannerTopRight,
                         &adsBigBanner, &adsBigBannerTopLeft})
        if (*banner) (*banner)->Destroy();
    for (auto* ad : {&interstitial, &interstitial2, &interstitial3})
        if (*ad) (*ad)->Destroy();
}

void AdsControl::InitAdsApp() {
    // Copied before the early returns, so adAppid is set even when ads are off or in test mode.
    adAppid = AdAppID_Android;
    if (!adsOn) return;
    // Test mode skips the service start-up only; the request methods still run, with test units.
    if (isTestAds) return;
    auto service = hw::AdsService::Current();
    if (!service) {
        hw::Debug::LogWarning("AdsControl: no ads service is running; ads stay off");
        return;
    }
    // The completion may come after this component is destroyed, so the callback holds a Ref and
    // checks it instead of capturing this.
    hw::Ref<AdsControl> self(this);
    service->Initialize([self] {
        if (AdsControl* ads = self.Get()) ads->HandleInitCompleteAction();
    });
}

void AdsControl::HandleInitCompleteAction() { hw::Debug::Log("Initialization complete."); }

// Chooses between the adaptive size at standard width and the fixed banner size, then leaves the
// rest to RequestSized. The slot is passed by reference, so one routine serves several banners.
void AdsControl::RequestBanner(std::shared_ptr<BannerView>& slot, const std::string& unit,
                               bool adaptive, hw::AdPosition position, bool logLoading) {
    hw::AdSize size = adaptive
                          ? hw::AdSize::CurrentOrientationAnchoredAdaptive(hw::AdSize::kStandardWidth)
                          : hw::AdSize::Banner();
    RequestSized(slot, unit, size, position, logLoading);
}

void AdsControl::RequestSized(std::shared_ptr<BannerView>& slot, const std::string& unit,
                              hw::AdSize size, hw::AdPosition position, bool logLoading) {
    if (!adsOn) return;
    // The old banner is destroyed before its handle is overwritten; after that line this class
    // would have no way left to reach it.
    if (slot) slot->Destroy();
    // The slot is filled before loading starts, so a non-empty slot means requested, not loaded.
    // shownBanners asks the banner itself about loading.
    slot = std::make_shared<BannerView>(unit, size, position);
    hw::AdRequest request = KeywordRequest();
    if (logLoading) hw::Debug::Log("Loading banner ad.");
    slot->LoadAd(request);
}

void AdsControl::RequestAdsBanner() {
    // adBannerId is shared by four request methods and holds whichever id was used last. After
    // Start that is the big banner's id, so read it only right after setting it.
    adBannerId = AdID_Banner_Android;
    // In test mode this banner takes its unit from the settings file, while the other banners use
    // the built-in test unit.
    std::string unit = isTestAds ? hw::SettingsFile::Current().ads.testModeBanner : adBannerId;
    if (!isTestAds) hw::Debug::Log(adBannerId + " This is Remote Config Setted ID for BANNER");
    RequestBanner(adsBanner, unit, true, hw::AdPosition::Bottom, false);
}

// Uses the same configured unit and screen edge as RequestAdsBanner but a slot of its own, so the
// two are shown and hidden separately.
void AdsControl::RequestAdsBannerBottom() {
    adBannerId = AdID_Banner_Android;
    RequestBanner(adsBannerBottom, isTestAds ? hw::AdTestUnits::kBanner : adBannerId, true,
                  hw::AdPosition::Bottom, true);
}

void AdsControl::RequestAdsBannerTopRight() {
    adBannerRightId = AdID_Banner_Android_TopRight;
    RequestBanner(adsBannerTopRight, isTestAds ? hw::AdTestUnits::kBanner : adBannerRightId, false,
                  hw::AdPosition::TopRight, false);
}

// Start does not call this, so the top-left slot stays empty, and ShowBannerTopLeft logs an error,
// until something requests it.
void AdsControl::RequestAdsBannerTopLeft() {
    adBannerLeftId = AdID_Banner_Android_TopLeft;
    RequestBanner(adsBannerTopLeft, isTestAds ? hw::AdTestUnits::kBanner : adBannerLeftId, false,
                  hw::AdPosition::TopLeft, true);
}

// Goes straight to RequestSized because RequestBanner offers no medium rectangle.
void AdsControl::RequestAdsBigBanner() {
    adBannerId = AdID_Banner_Android_Big;
    RequestSized(adsBigBanner, isTestAds ? hw::AdTestUnits::kBanner : adBannerId,
                 hw::AdSize::MediumRectangle(), hw::AdPosition::BottomLeft, true);
}

// Shares its unit with RequestAdsBigBanner and differs in slot and corner.
void AdsControl::RequestAdsBigBannerTopLeft() {
    adBannerId = AdID_Banner_Android_Big;
    RequestSized(adsBigBannerTopLeft, isTestAds ? hw::AdTestUnits::kBanner : adBannerId,
                 hw::AdSize::MediumRectangle(), hw::AdPosition::TopLeft, true);
}

void AdsControl::RequestRewardBasedVideoAd() {
    adRewardVideoId = AdID_RewardVideo_Android;
    hw::AdRequest request = KeywordRequest();  // built, as the rewarded slot is, but never loaded
    (void)request;
}

void AdsControl::ShowRewardVideo() { RequestRewardBasedVideoAd(); }

void AdsControl::RequestInterstitial() {
    adInterId = AdID_Interstital_Android;
    if (!adsOn) return;
    // The current ad is dropped before the new load begins, so CheckInterStitialAdAvailable
    // returns false until an answer arrives.
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    hw::Debug::Log("Loading the interstitial ad.");
    hw::AdRequest request;
    // The test unit is the default; only a live run replaces it, and only a live run adds the
    // keyword to the request.
    std::string unit = hw::AdTestUnits::kInterstitial;
    if (!isTestAds) {
        hw::Debug::Log(adInterId + " This is Remote Config Setted ID for Interstitial");
        request = KeywordRequest();
        unit = adInterId;
    }
    hw::Ref<AdsControl> self(this);
    InterstitialAd::Load(unit, request,
                         [self](std::shared_ptr<InterstitialAd> ad, std::optional<hw::AdError> error) {
                             // A failed load is logged and leaves the slot as it was. Nothing is
                             // retried here, so another attempt needs a new call to
                             // RequestInterstitial. The error is optional, hence the fallback
                             // text.
                             if (!ad) {
                                 hw::Debug::LogError(
                                     "interstitial ad failed to load an ad with error : " +
                                     (error ? error->ToString() : std::string("unknown")));
                                 return;
                             }
                             hw::Debug::Log("Interstitial ad loaded with response : " +
                                            ad->GetResponseInfo());
                             // The load can outlast the scene. A living component takes over the
                             // ad; otherwise the ad has no owner and is destroyed on the spot.
                             if (AdsControl* ads = self.Get())
                                 ads->KeepInterstitial(std::move(ad));
                             else
                                 ad->Destroy();  // its scene is gone
                         });
}

void AdsControl::KeepInterstitial(std::shared_ptr<InterstitialAd> ad) {
    // Two loads in flight: the later answer wins and the earlier ad is let go.
    if (interstitial && interstitial != ad) interstitial->Destroy();
    // Stored before the handlers are attached, since they are set through the member; ad is empty
    // after the move.
    interstitial = std::move(ad);
    hw::Ref<AdsControl> self(this);
    // The game is frozen by the opened event and not by the Show call, so an ad that never opens
    // does not stop play.
    interstitial->OnAdFullScreenContentOpened = [self] {
        if (AdsControl* ads = self.Get()) ads->HoldTheGame();
    };
    interstitial->OnAdFullScreenContentClosed = [self] {
        hw::Debug::Log("Interstitial Ad full screen content closed.");
        if (AdsControl* ads = self.Get()) {
            // The game is given back first, and then the next ad is requested so that one can be
            // ready for the following show.
            ads->GiveTheGameBack();
            ads->RequestInterstitial();
        }
    };
    interstitial->OnAdFullScreenContentFailed = [self](const hw::AdError& error) {
        hw::Debug::LogError("Interstitial ad failed to open full screen content with error : " +
                            error.ToString());
        if (AdsControl* ads = self.Get()) {
            // Does nothing if the ad failed before it opened, because the game was not being held
            // then.
            ads->GiveTheGameBack();
            ads->RequestInterstitial();
        }
    };
}

void AdsControl::HoldTheGame() {
    // A second opening must not save the frozen state over the real one. With a time scale of 1,
    // the first call saves 1 and sets 0; without this guard a second would save 0, and the game
    // would stay frozen after the ad.
    if (holding) return;
    holding = true;
    heldTimeScale = hw::Time::timeScale();
    // Kept as an int and cast back to CursorLockMode in GiveTheGameBack, so the two casts must
    // stay in step.
    heldLockState = static_cast<int>(hw::Cursor::lockState());
    heldCursorVisible = hw::Cursor::visible();
    heldListenerPause = hw::AudioListener::pause();
    hw::Time::SetTimeScale(0);
    // The cursor is freed and made visible so that the player can reach the ad's own controls.
    hw::Cursor::SetLockState(hw::CursorLockMode::None);
    hw::Cursor::SetVisible(true);
    hw::AudioListener::SetPause(true);
}

void AdsControl::GiveTheGameBack() {
    // Makes the call harmless when nothing is held, which OnDestroy and the failure handler depend
    // on.
    if (!holding) return;
    holding = false;
    // Sound is restored before the pause test, so it returns to its earlier state even when the
    // player has paused. Time and cursor are then left alone, and the saved values for them are
    // not applied.
    hw::AudioListener::SetPause(heldListenerPause);
    // A player who paused behind the ad finds the pause panel still up.
    if (const Hestrel::GameCanvas* hud = Hestrel::GameCanvas::Instance.Get(); hud && hud->isPaused) return;
    // Restores the saved scale instead of assuming 1, so a game slowed to 0.5 before the ad goes
    // on at 0.5.
    hw::Time::SetTimeScale(heldTimeScale);
    hw::Cursor::SetLockState(static_cast<hw::CursorLockMode>(heldLockState));
    hw::Cursor::SetVisible(heldCursorVisible);
}

std::vector<std::string> AdsControl::shownBanners() const {
    // Pairs each name with a pointer to its slot, which avoids copying the shared pointers. The
    // result follows the order of this table.
    const std::pair<const char*, const std::shared_ptr<BannerView>*> banners[] = {
        {"adsBanner", &adsBanner},           {"adsBannerTopLeft", &adsBannerTopLeft},
        {"adsBannerBottom", &adsBannerBottom}, {"adsBannerTopRight", &adsBannerTopRight},
        {"adsBigBanner", &adsBigBanner},     {"adsBigBannerTopLeft", &adsBigBannerTopLeft}};
    std::vector<std::string> shown;
    for (const auto& [name, banner] : banners)
        if (*banner && (*banner)->loaded() && (*banner)->shown() && !(*banner)->destroyed())
            shown.push_back(name);
    return shown;
}

bool AdsControl::interstitialShowing() const { return interstitial && interstitial->showing(); }

void AdsControl::ShowInterstial() {
    // An ad that is missing or not ready is skipped without a log line, unlike a missing banner.
    if (interstitial && interstitial->CanShowAd()) interstitial->Show();
}

void AdsControl::InterStitail1_Show() { ShowInterstial(); }

void AdsControl::InterStitail2_Show() {
    if (interstitial2 && interstitial2->CanShowAd()) interstitial2->Show();
}

void AdsControl::panalAd() {
    if (interstitial3 && interstitial3->CanShowAd()) interstitial3->Show();
}

// Makes the same test as ShowInterstial, so true means that calling it now would reach Show.
bool AdsControl::CheckInterStitialAdAvailable() { return interstitial && interstitial->CanShowAd(); }

// The adsOn test keeps these methods quiet when ads are off; otherwise each call would log an
// error for an empty slot.
void AdsControl::ShowBanner() { if (adsOn) ShowOrComplain(adsBanner); }
void AdsControl::ShowBannerBottom() { if (adsOn) ShowOrComplain(adsBannerBottom); }
void AdsControl::ShowBannerTopLeft() { if (adsOn) ShowOrComplain(adsBannerTopLeft); }
void AdsControl::ShowBannerTopRight() { if (adsOn) ShowOrComplain(adsBannerTopRight); }
void AdsControl::ShowBigBanner() { if (adsOn) ShowOrComplain(adsBigBanner); }
void AdsControl::ShowBigBannerTopLeft() { if (adsOn) ShowOrComplain(adsBigBannerTopLeft); }

// Hiding needs no adsOn test, since an empty slot is simply ignored.
void AdsControl::closeBanner() { HideIfPresent(adsBanner); }
void AdsControl::closeBannerTopLeft() { HideIfPresent(adsBannerTopLeft); }
void AdsControl::closeBannerTopRight() { HideIfPresent(adsBannerTopRight); }
void AdsControl::closeBannerBottom() { HideIfPresent(adsBannerBottom); }
void AdsControl::closeBannerBig() { HideIfPresent(adsBigBanner); }
void AdsControl::closeBannerBigTopLeft() { HideIfPresent(adsBigBannerTopLeft); }

void AdsControl::destroyBanner() {
    // The handles stay: later shows and hides of a destroyed banner do nothing.
    if (adsBanner) adsBanner->Destroy();
    // Only the main and big banners are destroyed; the other four slots are untouched. A new
    // request can fill either slot again.
    if (adsBigBanner) adsBigBanner->Destroy();
}

// The strings are the names by which fields, properties and methods are known outside the code, so
// renaming one breaks data that uses the old name.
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
    // The six ids from here on are working copies: InitAdsApp and the request methods overwrite
    // them from the fields above, so a scene should set those instead.
    b.Field("adAppid", &AdsControl::adAppid);
    b.Field("adInterId", &AdsControl::adInterId);
    b.Field("adBannerId", &AdsControl::adBannerId);
    b.Field("adBannerLeftId", &AdsControl::adBannerLeftId);
    b.Field("adBannerRightId", &AdsControl::adBannerRightId);
    b.Field("adRewardVideoId", &AdsControl::adRewardVideoId);
    // Computed on each read by const methods, so these two have no stored value to set.
    b.Property("shownBanners", &AdsControl::shownBanners);
    b.Property("interstitialShowing", &AdsControl::interstitialShowing);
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

// Ad placements: test mode requests every placement without initialising the
// service; ids left empty come from the settings file; a closed interstitial (or
// one that fails to open) is requested again at once, a failed load is not;
// show_ads panels hide and show by their flags, those open from the start included; an
// empty banner only complains; the interstitial holds the game while it shows; the
// settings file can switch every ad off.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "platform/Engine.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/app/PlatformTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/settings/GameSettings.h"
#include "platform/time/Time.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "game/ads/AdsControl.h"
#include "game/ads/show_ads.h"
#include "tests/game/RegisterOnce.h"

namespace {

// Matches the whole text of an entry, at whatever level it was logged, so a message with anything
// appended does not count. The tests use it to prove how many times a request was made, which a
// plain search of the log cannot show.
size_t CountLog(const hw::LogCapture& log, const std::string& text) {
    return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                             [&](const hw::LogEntry& e) { return e.text == text; }));
}

// SetUp prepares the services and publishes default settings but makes no ads manager. A test that
// needs other settings edits `settings`, calls Apply and only then Build, because the manager
// starts its requests as it wakes. `ads` stays null until Build has run.
class AdsControlTest : public hwtest::WorldTest {
protected:
    hw::AdsService* service = nullptr;
    AdsControl* ads = nullptr;
    hw::GameSettings settings;
    // A member, so it captures from before SetUp until the fixture is destroyed. Counts taken from
    // it therefore add up over the whole test and are not reset between steps.
    hw::LogCapture log;

    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        hw::Screen::SetSize(1280, 720);
        hw::AudioListener::Reset();  // an interstitial holds its pause
        world.AddSystem<hw::InputSystem>();
        service = &world.AddSystem<hw::AdsSystem>(world).service();
        // The waits in the tests rest on these two numbers. Half a second is well past the 0.1
        // load latency, and a shown interstitial closes itself after 1.5. Raising either one means
        // lengthening the Seconds calls that follow a request or a show.
        settings.ads.latency = 0.1;
        settings.ads.autoClose = 1.5;
        hw::SettingsFile::SetCurrent(settings);
    }
    // The current settings are shared by the whole process, so defaults are put back here;
    // otherwise the next test would start with this one's fill rate, ids or disabled ads.
    void TearDown() override { hw::SettingsFile::SetCurrent({}); }

    void Apply() { hw::SettingsFile::SetCurrent(settings); }

    // The ads manager as a scene would make it; `configure` runs before it wakes.
    void Build(const std::function<void(AdsControl&)>& configure = {}) {
        // Components made between these two calls wake together at EndConstruction. That also
        // holds for objects that `configure` itself creates, so a test can place a panel in the
        // same scene as the manager and have both start at once.
        world.BeginConstruction();
        ads = world.CreateObject("Ads")->AddComponent<AdsControl>();
        // The default argument is an empty std::function, which tests false; calling it would
        // throw std::bad_function_call.
        if (configure) configure(*ads);
        world.EndConstruction();
    }

    // A set of plain pointers compares which banners are visible without depending on the order
    // the service lists them in. The pointers own nothing, so compare them only while the banners
    // are still held elsewhere.
    std::set<const BannerView*> Visible() const {
        std::set<const BannerView*> out;
        for (const auto& b : service->VisibleBanners()) out.insert(b.get());
        return out;
    }
};

TEST_F(AdsControlTest, TestModeRequestsEveryPlacementWithoutInitialising) {
    settings.ads.testModeBanner = "own-test-unit";
    // Set only to be ignored: in test mode the main banner takes testModeBanner, and the other
    // placements take the built-in test unit.
    settings.ads.banner = "real-banner";
    Apply();
    Build([](AdsControl& a) { a.isTestAds = true; });
    Seconds(1);

    EXPECT_FALSE(service->initialized());
    EXPECT_FALSE(log.Contains("Initialization complete."));
    // An assertion that stops the test, since the lines below dereference these handles.
    ASSERT_TRUE(ads->adsBanner && ads->adsBannerBottom && ads->adsBannerTopRight && ads->adsBigBanner &&
                ads->adsBigBannerTopLeft);
    EXPECT_EQ(ads->adsBannerTopLeft, nullptr) << "the top-left banner waits for an editor event";
    EXPECT_EQ(ads->adsBanner->adUnitId(), "own-test-unit");
    for (const BannerView* b : {ads->adsBannerBottom.get(), ads->adsBannerTopRight.get(),
                                ads->adsBigBanner.get(), ads->adsBigBannerTopLeft.get()})
        EXPECT_EQ(b->adUnitId(), hw::AdTestUnits::kBanner);
    ASSERT_TRUE(ads->interstitial);
    EXPECT_EQ(ads->interstitial->adUnitId(), hw::AdTestUnits::kInterstitial);
    EXPECT_TRUE(ads->CheckInterStitialAdAvailable());

    // Sizes and places of the table; every banner loaded and hidden.
    EXPECT_EQ(ads->adsBanner->size(), hw::AdSize::CurrentOrientationAnchoredAdaptive(320));
    EXPECT_EQ(ads->adsBanner->position(), hw::AdPosition::Bottom);
    EXPECT_EQ(ads->adsBannerBottom->position(), hw::AdPosition::Bottom);
    EXPECT_EQ(ads->adsBannerTopRight->size(), hw::AdSize::Banner());
    EXPECT_EQ(ads->adsBannerTopRight->position(), hw::AdPosition::TopRight);
    EXPECT_EQ(ads->adsBigBanner->size(), hw::AdSize::MediumRectangle());
    EXPECT_EQ(ads->adsBigBanner->position(), hw::AdPosition::BottomLeft);
    EXPECT_EQ(ads->adsBigBannerTopLeft->position(), hw::AdPosition::TopLeft);
    EXPECT_TRUE(ads->adsBanner->loaded());
    EXPECT_TRUE(Visible().empty());

    // Five banners were requested but only three log this text; the main banner and the top-right
    // one load without it.
    EXPECT_EQ(CountLog(log, "Loading banner ad."), 3u);  // bottom and both rectangles
    EXPECT_EQ(CountLog(log, "Loading the interstitial ad."), 1u);
    EXPECT_FALSE(log.Contains("Remote Config"));
}

TEST_F(AdsControlTest, NormalModeInitialisesAndTakesIdsTheSceneLeavesEmptyFromSettings) {
    settings.ads.appId = "cfg-app";
    settings.ads.banner = "cfg-banner";
    settings.ads.bannerBig = "cfg-big";
    settings.ads.interstitial = "cfg-inter";
    settings.ads.rewardVideo = "cfg-reward";
    Apply();
    // Only the top-right id is set by the scene. It must win over the settings, while each id left
    // empty is filled from them.
    Build([](AdsControl& a) { a.AdID_Banner_Android_TopRight = "scene-right"; });
    EXPECT_EQ(ads->adAppid, "cfg-app");
    // Initialisation finishes later, not inside Build: the ids are already filled in at this
    // point, but the completion message appears only after time has passed.
    EXPECT_FALSE(log.Contains("Initialization complete."));
    Seconds(0.5);
    EXPECT_TRUE(log.Contains("Initialization complete."));
    EXPECT_TRUE(service->initialized());

    EXPECT_EQ(ads->adsBanner->adUnitId(), "cfg-banner");
    EXPECT_EQ(ads->adsBannerBottom->adUnitId(), "cfg-banner");
    EXPECT_EQ(ads->adsBannerTopRight->adUnitId(), "scene-right");
    EXPECT_EQ(ads->adsBigBanner->adUnitId(), "cfg-big");
    EXPECT_EQ(ads->interstitial->adUnitId(), "cfg-inter");
    EXPECT_EQ(ads->adBannerId, "cfg-big");  // the rectangles write it last
    EXPECT_EQ(ads->adBannerRightId, "scene-right");
    EXPECT_EQ(ads->adInterId, "cfg-inter");
    EXPECT_EQ(ads->adRewardVideoId, "cfg-reward");
    EXPECT_TRUE(log.Contains("cfg-banner This is Remote Config Setted ID for BANNER"));
    EXPECT_TRUE(log.Contains("cfg-inter This is Remote Config Setted ID for Interstitial"));
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : "));
}

TEST_F(AdsControlTest, AClosedOrUnopenableInterstitialIsRequestedAgainAtOnce) {
    Build([](AdsControl& a) { a.isTestAds = true; });
    Seconds(0.5);
    // Holding a shared pointer keeps the first ad alive after the manager drops it. Without it the
    // second ad could be allocated at the same address, and the comparison further down would
    // prove nothing.
    auto first = ads->interstitial;
    ASSERT_TRUE(first);
    ads->InterStitail1_Show();
    Frames(1);
    EXPECT_EQ(service->showing(), first.get());
    EXPECT_FALSE(ads->CheckInterStitialAdAvailable());
    // With the frame before it, this ends just after the close and before the new load can answer.
    // The second request is already logged, yet the handle is still null; the next 0.2 seconds
    // cover the 0.1 latency and the new ad arrives.
    Seconds(1.5);  // the headless auto-close
    EXPECT_TRUE(log.Contains("Interstitial Ad full screen content closed."));
    EXPECT_EQ(CountLog(log, "Loading the interstitial ad."), 2u);
    EXPECT_EQ(ads->interstitial, nullptr) << "the shown ad is let go at once";
    Seconds(0.2);
    ASSERT_TRUE(ads->interstitial);
    EXPECT_NE(ads->interstitial, first);
    EXPECT_TRUE(ads->CheckInterStitialAdAvailable());

    // Another ad already on screen: ours fails to open, and is requested again.
    std::shared_ptr<InterstitialAd> other;
    // Loaded directly, not through the manager, so the manager knows nothing of it and none of its
    // own log messages are added. The callback fills `other` once the latency has passed.
    InterstitialAd::Load("other", {}, [&](auto ad, auto) { other = ad; });
    Seconds(0.2);
    ASSERT_TRUE(other);
    other->Show();
    ads->ShowInterstial();
    Frames(2);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error,
                             "Interstitial ad failed to open full screen content with error : "
                             "Another ad is already showing."));
    // Three requests in all: the first load, the one after the close, and the one after the failed
    // show.
    EXPECT_EQ(CountLog(log, "Loading the interstitial ad."), 3u);
}

TEST_F(AdsControlTest, AFailedLoadIsNotRetried) {
    // With a fill rate of zero each load fails. The 30 second wait is far longer than the latency,
    // so even a delayed retry would show up as a second request in the count.
    settings.ads.fillRate = 0;
    Apply();
    Build([](AdsControl& a) { a.isTestAds = true; });
    Seconds(30);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error,
                             "interstitial ad failed to load an ad with error : No fill. (code 3)"));
    EXPECT_EQ(CountLog(log, "Loading the interstitial ad."), 1u);
    EXPECT_EQ(ads->interstitial, nullptr);
    EXPECT_FALSE(ads->CheckInterStitialAdAvailable());
    ads->ShowInterstial();  // nothing to show, nothing logged
    ads->InterStitail2_Show();
    ads->panalAd();
    Frames(1);
    EXPECT_EQ(service->showing(), nullptr);
}

TEST_F(AdsControlTest, PanelsHideAndShowByTheirFlags) {
    Build([](AdsControl& a) { a.isTestAds = true; });
    ads->closeBannerBottom();  // before any request: nothing there, nothing happens
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 0u);
    Seconds(0.5);
    // The manager does not request this placement by itself, so it is asked for here and then
    // hidden, giving all six banners to work with. The plain pointers taken below stay valid
    // because the manager keeps its handles; another top-left request would destroy that banner.
    ads->RequestAdsBannerTopLeft();
    Seconds(0.5);
    ads->closeBannerTopLeft();
    BannerView *banner = ads->adsBanner.get(), *bottom = ads->adsBannerBottom.get(),
               *left = ads->adsBannerTopLeft.get(), *right = ads->adsBannerTopRight.get(),
               *big = ads->adsBigBanner.get(), *bigLeft = ads->adsBigBannerTopLeft.get();
    const std::set<const BannerView*> all = {banner, bottom, left, right, big, bigLeft};

    // `startShown` puts all six banners on or off screen before the panel is enabled, and
    // `visible` is the exact set expected afterwards.
    struct Case {
        const char* name;
        std::function<void(show_ads&)> flags;
        bool startShown;
        std::set<const BannerView*> visible;
    } cases[] = {
        {"normal", [](show_ads& s) { s.show_banner = s.normalBanner = true; }, false, {banner}},
        {"no show_banner", [](show_ads& s) { s.normalBanner = s.banner_Bottom = true; }, false, {}},
        {"rectangles",
         [](show_ads& s) { s.show_banner = s.big_bannerBottomLeft = s.big_bannerTopLeft = true; },
         false, {big, bigLeft}},
        {"corners and bottom",
         [](show_ads& s) { s.show_banner = s.banner_TopLeft = s.banner_TopRight = s.banner_Bottom = true; },
         false, {left, right, bottom}},
        {"hide all",
         [](show_ads& s) {
             s.isHideBanner = s.isHideLeft = s.isHideRight = s.isHideBig = s.isHideBigTopLeft =
                 s.isHideBottom = true;
         },
         true, {}},
        {"hide then show",
         [](show_ads& s) { s.isHideBig = s.show_banner = s.big_bannerBottomLeft = true; }, true, all},
    };
    // Two cases fix rules that are easy to break. Without show_banner, the flags for single
    // banners show nothing. In "hide then show" all six start visible, isHideBig takes the
    // bottom-left rectangle away and big_bannerBottomLeft brings it back, so all six remain;
    // showing before hiding would leave five.
    for (const Case& c : cases) {
        for (BannerView* b : {banner, bottom, left, right, big, bigLeft})
            c.startShown ? b->Show() : b->Hide();
        hw::SceneObject* panel = world.CreateObject("Panel");
        auto* shower = panel->AddComponent<show_ads>();
        // The component is enabled as soon as it is added to an active object, before its flags
        // are set. Switching it off, setting the flags and switching it on again makes it act on
        // them, and it does so within the SetEnabled call, with no frame in between.
        shower->SetEnabled(false);
        c.flags(*shower);
        shower->SetEnabled(true);
        EXPECT_EQ(Visible(), c.visible) << c.name;
        // Destruction takes effect during the following frame, so the frame is stepped before the
        // next case builds its own panel.
        hw::Destroy(panel);
        Frames(1);
    }

    // The interstitial flag shows the loaded ad; the second slot is always empty.
    hw::SceneObject* panel = world.CreateObject("AdPanel");
    auto* shower = panel->AddComponent<show_ads>();
    shower->SetEnabled(false);
    // show_banner stays false here: the interstitial flags do not depend on it.
    shower->interstitial1 = shower->interstitial2 = true;
    shower->SetEnabled(true);
    EXPECT_EQ(service->showing(), ads->interstitial.get());
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 0u);
}

TEST_F(AdsControlTest, AnEmptyBannerOnlyComplains) {
    Build([](AdsControl& a) { a.isTestAds = true; });
    Seconds(0.5);
    hw::SceneObject* panel = world.CreateObject("Panel");
    auto* shower = panel->AddComponent<show_ads>();
    shower->SetEnabled(false);
    // Nothing has requested the top-left banner, so its handle is null when the panel asks for it.
    // That must log one error and leave the screen empty, not crash.
    shower->show_banner = shower->banner_TopLeft = true;
    shower->SetEnabled(true);
    EXPECT_EQ(CountLog(log, "Interstitial is not ready yet."), 1u);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "Interstitial is not ready yet."));
    EXPECT_TRUE(Visible().empty());
}

TEST_F(AdsControlTest, PlacementsLeaveTheScreenWithTheirManagerAndWhenReplaced) {
    Build([](AdsControl& a) { a.isTestAds = true; });
    Seconds(0.5);
    ads->RequestAdsBannerTopLeft();
    Seconds(0.5);
    // Kept so that the replaced banner can still be asked whether it was destroyed after the
    // manager has let go of it.
    std::shared_ptr<BannerView> old = ads->adsBannerTopLeft;
    ads->RequestAdsBannerTopLeft();  // a second request: the first would be stranded on screen
    EXPECT_TRUE(old->destroyed());
    Seconds(0.5);
    ads->ShowBannerTopLeft();
    ads->ShowBigBanner();
    EXPECT_EQ(Visible().size(), 2u);

    ads->destroyBanner();
    EXPECT_TRUE(ads->adsBigBanner) << "the handles stay";
    ads->ShowBigBanner();
    // Two banners were visible before destroyBanner and one is now. Calling show through the kept
    // handle does not bring the destroyed one back.
    EXPECT_EQ(Visible().size(), 1u);

    // The manager is destroyed while its interstitial is on screen and a banner is still visible,
    // so its cleanup has to take down both kinds.
    ads->InterStitail1_Show();
    hw::Destroy(ads->gameObject());
    Frames(1);
    EXPECT_TRUE(service->VisibleBanners().empty());
    EXPECT_EQ(service->showing(), nullptr);
}

// A panel open with its scene gets its banner once the placements exist; a pause panel's
// rectangle leaves with the panel; the interstitial holds the game and gives it back.
TEST_F(AdsControlTest, OpenPanelsGetTheirBannersAndTheInterstitialHoldsTheGame) {
    show_ads* menu = nullptr;
    Build([&](AdsControl& a) {
        a.isTestAds = true;
        // Made during construction, so the flags are in place before the panel is first enabled
        // and no switching off and on is needed. It wakes before any banner has loaded, which is
        // the situation under test.
        menu = world.CreateObject("Menu")->AddComponent<show_ads>();
        menu->show_banner = menu->banner_Bottom = true;
    });
    Seconds(0.5);
    EXPECT_EQ(Visible(), (std::set<const BannerView*>{ads->adsBannerBottom.get()}));
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 0u) << "nothing shown before it was there";

    hw::SceneObject* pause = world.CreateObject("Pause");
    // On an inactive object the component is not enabled when added, so its flags can be set
    // first; SetActive then triggers it. With hideOnDisable, closing the panel removes its own
    // rectangle and leaves the menu's bottom banner alone.
    pause->SetActive(false);
    auto* rectangle = pause->AddComponent<show_ads>();
    rectangle->show_banner = rectangle->big_bannerBottomLeft = rectangle->hideOnDisable = true;
    pause->SetActive(true);
    EXPECT_EQ(Visible().count(ads->adsBigBanner.get()), 1u);
    pause->SetActive(false);
    EXPECT_EQ(Visible(), (std::set<const BannerView*>{ads->adsBannerBottom.get()}));

    // The cursor is locked and hidden first so that giving it back can be told apart from merely
    // resetting it to free and visible.
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);
    ads->InterStitail1_Show();
    Frames(2);
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 0);
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::None) << "free for the close button";
    EXPECT_TRUE(hw::Cursor::visible());
    EXPECT_TRUE(hw::AudioListener::pause());
    // The close still comes while the time scale is 0, so its countdown cannot depend on scaled
    // time.
    Seconds(1.6);  // the headless auto-close
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 1);
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::Locked);
    EXPECT_FALSE(hw::Cursor::visible());
    EXPECT_FALSE(hw::AudioListener::pause());
    // Cursor state is global and would otherwise carry over into later tests.
    hw::Cursor::SetLockState(hw::CursorLockMode::None);
    hw::Cursor::SetVisible(true);
}

TEST_F(AdsControlTest, TheSettingsFileCanSwitchAdsOff) {
    settings.ads.enabled = false;
    Apply();
    Build([](AdsControl& a) { a.isTestAds = true; });
    hw::SceneObject* panel = world.CreateObject("Panel");
    auto* shower = panel->AddComponent<show_ads>();
    shower->SetEnabled(false);
    shower->show_banner = shower->normalBanner = shower->interstitial1 = true;
    shower->SetEnabled(true);
    // Explicit calls must be as quiet as the automatic ones. With ads on, showing a banner that
    // was never requested logs an error; with ads off the handles stay null and no error is
    // logged.
    ads->RequestAdsBannerTopLeft();
    ads->ShowBannerTopLeft();
    Seconds(1);
    EXPECT_TRUE(log.Contains("AdsControl: ads are off in the settings file"));
    EXPECT_FALSE(ads->adsBanner || ads->adsBannerTopLeft || ads->interstitial);
    EXPECT_FALSE(ads->CheckInterStitialAdAvailable());
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(service->showing(), nullptr);
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 0u);
}

}  // namespace

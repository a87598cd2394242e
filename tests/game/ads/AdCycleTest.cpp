// The cash manager's timed interstitial cycle with a real placement: the
// countdown after each interval, the interstitial through the panel's show_ads,
// and the next round once the closed ad has been requested again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/app/PlatformTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/settings/GameSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "game/ads/AdsControl.h"
#include "game/ads/show_ads.h"
#include "game/store/GameManager.h"
#include "tests/game/RegisterOnce.h"

namespace {

class AdCycleTest : public hwtest::WorldTest {
protected:
    hw::AdsService* service = nullptr;
    AdsControl* ads = nullptr;
    GameManager* manager = nullptr;
    hw::SceneObject* panel = nullptr;
    hw::Text* countdown = nullptr;

    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        hw::GameSettings s;
        s.ads.latency = 0.1;
        s.ads.autoClose = 1.5;
        hw::SettingsFile::SetCurrent(s);
        world.AddSystem<hw::InputSystem>();
        service = &world.AddSystem<hw::AdsSystem>(world).service();

        world.BeginConstruction();
        ads = world.CreateObject("Ads")->AddComponent<AdsControl>();
        ads->isTestAds = true;
        panel = world.CreateObject("Ad_Panel");
        panel->SetActive(false);
        auto* shower = panel->AddComponent<show_ads>();
        shower->interstitial1 = true;
        shower->SetEnabled(false);
        countdown = world.CreateObject("Countdown", panel->transform())->AddComponent<hw::Text>();
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->Ad_Panel = panel;
        manager->adInterval = 1;
        manager->countdownDuration = 3;
        world.EndConstruction();
    }
    void TearDown() override { hw::SettingsFile::SetCurrent({}); }

    // Steps to `t` seconds after the first frame.
    void At(double t) {
        while (hw::Time::unscaledTimeAsDouble() < t + 1e-6) Frames(1);
    }
};

TEST_F(AdCycleTest, CountsDownShowsTheInterstitialAndComesRoundAgain) {
    hw::LogCapture log;
    double start = hw::Time::unscaledTimeAsDouble();
    auto at = [&](double t) { At(start + t); };

    at(0.9);
    EXPECT_FALSE(panel->activeSelf()) << "the first interval is not over";
    InterstitialAd* first = ads->interstitial.get();
    ASSERT_TRUE(first);
    at(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(countdown->text, "Ad Showing in 3...");
    at(2.5);
    EXPECT_EQ(countdown->text, "Ad Showing in 2...");
    at(3.5);
    EXPECT_EQ(countdown->text, "Ad Showing in 1...");
    EXPECT_EQ(service->showing(), nullptr);
    at(4.2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(service->showing(), first);

    at(5.8);  // closed after 1.5 s on screen, and requested again at once
    EXPECT_EQ(service->showing(), nullptr);
    EXPECT_TRUE(log.Contains("Interstitial Ad full screen content closed."));
    ASSERT_TRUE(ads->interstitial);
    EXPECT_NE(ads->interstitial.get(), first);

    // 2 s after the show the panel's show_ads is switched off, then one more interval.
    at(6.9);
    EXPECT_FALSE(panel->activeSelf());
    at(7.4);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(countdown->text, "Ad Showing in 3...");
    at(10.3);
    EXPECT_EQ(service->showing(), ads->interstitial.get());
}

}  // namespace

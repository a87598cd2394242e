// The offline ads service: answers between frames after the latency, fill rate
// draws under the seeded random, banner placement on screen, the interstitial's
// single show with its events, the close button and the headless auto-close.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/settings/GameSettings.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/TestWorld.h"

namespace {

// Counts the clicks the game sees.
class ClickCounter : public hw::Component {
public:
    // Total presses seen so far, read by the close button test to tell whether the ad kept a click
    // or let it through.
    int clicks = 0;
    // Reads the same static Input that game code reads, once per update, so a press the ad has
    // taken does not show up here and adds nothing.
    void Update() override { clicks += hw::Input::GetMouseButtonDown(0) ? 1 : 0; }
    static void Bind(hw::TypeBuilder<ClickCounter>&) {}
};

// Fixture that starts each test on a 1280x720 screen with an input system, an ads system and
// settings that fill every request after half a second. Tests that need other odds or timing call
// Configure again before they load.
class AdsServiceTest : public hwtest::WorldTest {
protected:
    // Borrowed from the ads system held by the world, so it must not be used after the world is
    // gone.
    hw::AdsService* service = nullptr;

    void SetUp() override {
        hw::Screen::SetSize(1280, 720);
        world.AddSystem<hw::InputSystem>();
        service = &world.AddSystem<hw::AdsSystem>(world).service();
        // Full fill takes chance out of the tests. The latency of 0.5 s and the auto-close of 3 s
        // are the numbers the waits in the tests below are measured against.
        Configure(1.0, 0.5, 3.0);
    }
    // The current settings are static and outlive the test, so defaults go back in; otherwise a
    // fill rate of 0 or 0.5 would leak into whatever runs next.
    void TearDown() override { hw::SettingsFile::SetCurrent({}); }

    // Builds a fresh GameSettings and replaces the current one whole, so everything except these
    // three ads values returns to its default on each call.
    static void Configure(double fill, double latency, double autoClose) {
        hw::GameSettings s;
        s.ads.fillRate = fill;
        s.ads.latency = latency;
        s.ads.autoClose = autoClose;
        hw::SettingsFile::SetCurrent(s);
    }

    // Loads an interstitial and steps until it answers.
    std::shared_ptr<hw::InterstitialAd> LoadInterstitial(const std::string& unit,
                                                         std::optional<hw::AdError>* error = nullptr) {
        // Stays null when the request fails, which is how callers tell a refused load from a
        // filled one.
        std::shared_ptr<hw::InterstitialAd> got;
        bool answered = false;
        // The callback writes to locals by reference, so the answer has to arrive while the loop
        // below is still running. A latency passed to Configure must therefore fit within 120
        // frames.
        hw::InterstitialAd::Load(unit, {}, [&](std::shared_ptr<hw::InterstitialAd> ad,
                                               std::optional<hw::AdError> e) {
            answered = true;
            got = std::move(ad);
            // Overwrites the caller's optional on every answer, so an error left from an earlier
            // load cannot be mistaken for this one's.
            if (error) *error = e;
        });
        // Steps one frame at a time and stops on the frame of the answer, so little extra time
        // passes before the test goes on. The limit turns a missing answer into a failed
        // expectation instead of a hang.
        for (int i = 0; i < 120 && !answered; ++i) Frames(1);
        EXPECT_TRUE(answered);
        return got;
    }
};

TEST_F(AdsServiceTest, BannersLoadAfterTheLatencyAndFollowShowHideDestroy) {
    auto banner = std::make_shared<hw::BannerView>(hw::AdTestUnits::kBanner, hw::AdSize::Banner(),
                                                   hw::AdPosition::Bottom);
    int loaded = 0;
    banner->OnBannerAdLoaded = [&] { ++loaded; };
    banner->LoadAd({});
    EXPECT_EQ(loaded, 0) << "never inside the call";
    // 0.4 s is short of the 0.5 s latency, and the 0.2 s added afterwards brings the total to 0.6
    // s, so the load must be answered between the two checks.
    Seconds(0.4);
    EXPECT_FALSE(banner->loaded());
    Seconds(0.2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(service->VisibleBanners().size(), 1u) << "a banner shows from creation";

    banner->Hide();
    EXPECT_TRUE(service->VisibleBanners().empty());
    banner->Show();
    EXPECT_EQ(service->VisibleBanners().size(), 1u);
    banner->Destroy();
    // Destroy is final: neither Show nor a new LoadAd may bring the banner back. The second waited
    // below is twice the latency, so a load that had been accepted would have raised the count to
    // 2.
    banner->Show();
    banner->LoadAd({});
    Seconds(1);
    EXPECT_TRUE(service->VisibleBanners().empty());
    EXPECT_EQ(loaded, 1);
}

// The expected rectangles follow from the 1280x720 screen. A centred 320 wide banner starts at
// (1280 - 320) / 2 = 480 and a bottom one at 720 - 50 = 670; the medium rectangle at bottom right
// starts at 1280 - 300 = 980 and 720 - 250 = 470.
TEST_F(AdsServiceTest, BannersSitAtTheirSizeAndPosition) {
    struct Case {
        hw::AdPosition position;
        hw::AdSize size;
        hw::Rect rect;  // GUI space, y down
    } cases[] = {
        {hw::AdPosition::Top, hw::AdSize::Banner(), {480, 0, 320, 50}},
        {hw::AdPosition::Bottom, hw::AdSize::Banner(), {480, 670, 320, 50}},
        {hw::AdPosition::TopLeft, hw::AdSize::Banner(), {0, 0, 320, 50}},
        {hw::AdPosition::TopRight, hw::AdSize::Banner(), {960, 0, 320, 50}},
        {hw::AdPosition::BottomLeft, hw::AdSize::MediumRectangle(), {0, 470, 300, 250}},
        {hw::AdPosition::BottomRight, hw::AdSize::MediumRectangle(), {980, 470, 300, 250}},
        {hw::AdPosition::Bottom, hw::AdSize::CurrentOrientationAnchoredAdaptive(320), {480, 648, 320, 72}},
    };
    for (const Case& c : cases) {
        // No load is requested here, so the rectangle has to come from size, position and screen
        // alone.
        hw::BannerView banner("unit", c.size, c.position);
        EXPECT_EQ(banner.ScreenRect(), c.rect) << static_cast<int>(c.position);
    }
    // The expected adaptive heights fit a tenth of the screen height held between 50 and 90: 720
    // gives 72, 2000 would give 200 and stops at 90, and 300 would give 30 and is raised to 50.
    hw::Screen::SetSize(400, 2000);  // a tall screen: adaptive height stops at 90
    EXPECT_EQ(hw::AdSize::CurrentOrientationAnchoredAdaptive(320), (hw::AdSize{320, 90}));
    hw::Screen::SetSize(1280, 300);
    EXPECT_EQ(hw::AdSize::CurrentOrientationAnchoredAdaptive(320), (hw::AdSize{320, 50}));
    // The screen size is static state, so the size the fixture chose is put back.
    hw::Screen::SetSize(1280, 720);
}

TEST_F(AdsServiceTest, FillRateProducesFailuresTheSameWayForTheSameSeed) {
    std::optional<hw::AdError> error;
    // A fill rate of zero leaves no request that can be filled, so the no-fill error is certain
    // whatever the random state is.
    Configure(0.0, 0.1, 3);
    EXPECT_EQ(LoadInterstitial(hw::AdTestUnits::kInterstitial, &error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, hw::AdError::kNoFill);
    EXPECT_EQ(error->ToString(), "No fill. (code 3)");

    Configure(1.0, 0.1, 3);
    EXPECT_EQ(LoadInterstitial("", &error), nullptr) << "an empty unit is never served";
    EXPECT_EQ(error->code, hw::AdError::kInvalidRequest);
    EXPECT_NE(LoadInterstitial("any-unit-at-all"), nullptr);

    // At a rate of one half the outcome depends on the random draw, and zero latency keeps the 48
    // loads of the two runs short.
    Configure(0.5, 0, 3);
    auto run = [&] {
        // Seeding inside the lambda starts both runs from the same random state; seeding once
        // outside would let the second run continue the sequence and differ.
        hw::Random::InitState(7);
        std::vector<bool> filled;
        for (int i = 0; i < 24; ++i) filled.push_back(LoadInterstitial("unit") != nullptr);
        return filled;
    };
    std::vector<bool> first = run();
    EXPECT_EQ(run(), first);
    // Equal runs alone would also pass if every load were filled or every load refused. Finding
    // both outcomes among the 24 shows that a draw really decides.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdsServiceTest, AnInterstitialShowsOnceAndClosesByItselfHeadless) {
    auto ad = LoadInterstitial(hw::AdTestUnits::kInterstitial);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    ad->OnAdFullScreenContentFailed = [&](const hw::AdError& e) { events.push_back(e.message); };
    EXPECT_TRUE(ad->CanShowAd());
    // Show takes effect at once for state, so the ad is spent and the service reports it as
    // showing, while the opened event waits for the next frame.
    ad->Show();
    EXPECT_TRUE(events.empty()) << "events come between frames";
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(service->showing(), ad.get());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    // One frame plus 2.8 s stays below the 3 s auto-close, and a further 0.3 s takes it past, so
    // the close is pinned to the configured time.
    Seconds(2.8);
    EXPECT_EQ(service->showing(), ad.get());
    Seconds(0.3);
    EXPECT_EQ(service->showing(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));

    // A used ad reports the refusal through its failed event, again on the next frame, and does
    // not throw or open a second time.
    ad->Show();
    Frames(1);
    EXPECT_EQ(events.back(), "The ad has already been shown.");

    // A second ad cannot open over the first; a destroyed one closes without an event.
    auto a = LoadInterstitial("a"), b = LoadInterstitial("b");
    std::string bFailed;
    b->OnAdFullScreenContentFailed = [&](const hw::AdError& e) { bFailed = e.message; };
    bool aClosed = false;
    a->OnAdFullScreenContentClosed = [&] { aClosed = true; };
    // Both ads are loaded and ready, so the order of these two calls decides that the first one
    // holds the screen and the second fails.
    a->Show();
    b->Show();
    Frames(1);
    EXPECT_EQ(bFailed, "Another ad is already showing.");
    a->Destroy();
    EXPECT_EQ(service->showing(), nullptr);
    // Longer than the 3 s auto-close, so a closed event still pending for the destroyed ad would
    // have arrived by now.
    Seconds(4);
    EXPECT_FALSE(aClosed);
}

TEST_F(AdsServiceTest, TheCloseButtonTakesAClickOnlyOnItself) {
    world.SetHeadless(false);  // no auto-close: only the player closes it
    auto ad = LoadInterstitial("unit");
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->OnAdFullScreenContentClosed = [&] { closed = true; };
    auto* game = world.CreateObject("Game")->AddComponent<ClickCounter>();
    ad->Show();
    Frames(1);
    hw::Rect button = hw::AdsService::CloseButtonRect();
    // Rectangles in GUI space count y downwards while the scripted mouse counts it upwards, hence
    // the flip: a centre 40 below the top edge would be clicked at 720 - 40 = 680.
    float x = button.center().x, yUp = 720 - button.center().y;
    hw::ScriptedInput::Click(640, 360);  // the middle of the ad is not the button
    Frames(3);
    EXPECT_EQ(service->showing(), ad.get());
    // Well past the 3 s auto-close set in the fixture, which must have no effect once the world is
    // not headless.
    Seconds(5);
    EXPECT_EQ(service->showing(), ad.get());
    hw::ScriptedInput::Click(x, yUp);
    Frames(3);
    EXPECT_EQ(service->showing(), nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(game->clicks, 0) << "clicks on the ad, the closing one too, stay with the ad";
    // The same point that the ad swallowed earlier now reaches the game. It also proves the
    // counter works, so the zero above was not an idle component.
    hw::ScriptedInput::Click(640, 360);
    Frames(3);
    EXPECT_EQ(game->clicks, 1);
}

TEST_F(AdsServiceTest, DrawsVisiblePlacementsOnlyInAWindow) {
    world.AddSystem<hw::UISystem>(world);
    auto banner = std::make_shared<hw::BannerView>("unit", hw::AdSize::MediumRectangle(),
                                                   hw::AdPosition::TopLeft);
    banner->LoadAd({});
    Seconds(1);
    EXPECT_TRUE(hw::GUI::Commands().empty()) << "headless runs draw nothing";

    // The test opens and closes the GUI pass itself and calls Draw directly, because the world is
    // still headless and issues no draw of its own.
    hw::GUI::BeginPass();
    service->Draw();
    hw::GUI::EndPass();
    ASSERT_FALSE(hw::GUI::Commands().empty());
    // The first command is expected to cover the whole banner: top left at 300 by 250.
    EXPECT_EQ(hw::GUI::Commands().front().rect, (hw::Rect{0, 0, 300, 250}));
    // Looks for a label carrying the title of the creative this banner was given, so drawing some
    // other placement's text would not pass.
    bool titled = false;
    for (const auto& c : hw::GUI::Commands())
        titled |= c.kind == hw::GUIDrawCommand::Kind::Label &&
                  c.text == hw::AdsService::Creative(banner->creative()).title;
    EXPECT_TRUE(titled);

    // The second pass must end with no commands at all, which also shows that the first pass's
    // commands do not carry over.
    banner->Hide();
    hw::GUI::BeginPass();
    service->Draw();
    hw::GUI::EndPass();
    EXPECT_TRUE(hw::GUI::Commands().empty());
}

// Uses a bare world in place of the fixture, so no ads system exists. Each of the two load
// requests should log one warning, and the interstitial's callback is not run even after a full
// second.
TEST(AdsServiceAbsent, PlacementsWithoutAServiceStayEmptyAndSaySo) {
    hw::World world;
    hw::LogCapture log;
    auto banner = std::make_shared<hw::BannerView>("unit", hw::AdSize::Banner(), hw::AdPosition::Top);
    banner->LoadAd({});
    bool called = false;
    hw::InterstitialAd::Load("unit", {}, [&](auto, auto) { called = true; });
    world.Step(1);
    EXPECT_FALSE(banner->loaded());
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 2u);
}

}  // namespace

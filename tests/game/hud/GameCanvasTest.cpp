// The HUD as the player meets it: the prompt under the crosshair, the banner that stays
// 2 s after the latest one, bars, the blood overlay, the note reader, the seller's list,
// pause, the map on M with its cursor and fog, and game over 4 s after death with the
// time scale at 0. The per-mode keys and scene changes are driven end to end by the
// scenarios in tests/game/scenarios.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioLog.h"
#include "platform/input/Cursor.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSettings.h"
#include "tests/game/hud/HudRig.h"
#include "tests/platform/TestWorld.h"

#include "game/interaction/ItemScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/store/GameManager.h"

namespace {

using Hestrel::InteractionType;
using Hestrel::Mode;

// Drives the GameCanvas that HudRig wires up, first through its methods and then through scripted
// keys, and checks panels, texts, pointer, fog and time scale. SetUp resets the static render
// settings and audio log before building the rig, then runs one frame so that start-up is over.
// Timed panels are checked by running the clock to just short of the deadline and then just past
// it. FreeCursor and LockedCursor name the two pointer states, which mostly go with the look
// script being off and on. GameCanvasKeysTest adds the engine systems, so that posted keys reach
// the canvas.
class GameCanvasTest : public hwtest::WorldTest {
protected:
    std::unique_ptr<hudtest::HudRig> hud;
    Hestrel::GameCanvas* canvas = nullptr;

    void SetUp() override {
        hw::RenderSettings::Reset();
        hw::AudioLog::Clear();
        hud = std::make_unique<hudtest::HudRig>(world);
        canvas = hud->canvas;
        Frames(1);
    }
    void TearDown() override {
        // Pause and game over leave the static time scale at 0, which would freeze the timers of
        // the next test.
        hw::Time::SetTimeScale(1);
        hw::RenderSettings::Reset();
    }
    // Lock state and visibility must both match, so this is not the opposite of LockedCursor: a
    // confined but hidden pointer fails both.
    bool FreeCursor() {
        return hw::Cursor::lockState() == hw::CursorLockMode::Confined && hw::Cursor::visible();
    }
    bool LockedCursor() {
        return hw::Cursor::lockState() == hw::CursorLockMode::Locked && !hw::Cursor::visible();
    }
};

TEST_F(GameCanvasTest, FirstFrameShowsTheStandingAndHidesTheKeyHint) {
    EXPECT_EQ(Hestrel::GameCanvas::Instance.Get(), canvas);
    EXPECT_EQ(hud->money->text, "1000");
    EXPECT_EQ(hud->experience->text, "1");
    EXPECT_FALSE(hud->hint->gameObject()->activeSelf());
}

TEST_F(GameCanvasTest, PromptNamesTheVerbOrShowsTheMessage) {
    struct Case {
        InteractionType type;
        const char* message;
        const char* prompt;
        bool boxShown;
    };
    // A message takes the place of the verb and comes without the box, so the Open row never reads
    // "Tap to Open". None without a message gives an empty prompt.
    const Case cases[] = {
        {InteractionType::Grab, "", "Tap to Grab", true},
        {InteractionType::PickBox, "", "Tap to PickBox", true},
        {InteractionType::None, "", "", false},
        {InteractionType::Open, "Locked! Find the key.", "Locked! Find the key.", false},
    };
    hw::SceneObject* shelf = world.CreateObject("Shelf");
    shelf->SetActive(false);  // the item is only read, never woken
    auto* item = shelf->AddComponent<Hestrel::ItemScript>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Box and text start from known values in each row, so a prompt left by the row before
        // cannot pass; the empty prompt of None has to overwrite "old".
        hud->infoBox->SetActive(false);
        hud->info->text = "old";
        item->interactionType = c.type;
        // A new capture for each row ties the log line to this one call.
        hw::LogCapture log;
        canvas->Show_Warning(item, c.message);
        EXPECT_EQ(hud->info->text, c.prompt);
        EXPECT_EQ(hud->infoBox->activeSelf(), c.boxShown);
        EXPECT_TRUE(log.Contains(hw::LogLevel::Log, "Showing Text"));
    }
    canvas->Hide_Warning();
    EXPECT_EQ(hud->info->text, "");
}

TEST_F(GameCanvasTest, KeyHintsNameTheBoundKeys) {
    canvas->Show_GrabbingHint();
    EXPECT_EQ(hud->hint->text, "G TO GRAB");
    EXPECT_TRUE(hud->hint->gameObject()->activeSelf());
    // Rebound after start-up, which shows that the hint reads the key when it is shown. Both hints
    // share one label, so Hide_RepareHint would hide the grabbing hint too.
    hud->manager->RepairingKey = hw::KeyCode::LeftShift;
    canvas->Show_RepareHint();
    EXPECT_EQ(hud->hint->text, "LeftShift TO REPAIR");
    canvas->Hide_RepareHint();
    EXPECT_FALSE(hud->hint->gameObject()->activeSelf());
}

TEST_F(GameCanvasTest, ANewerBannerReplacesTheOlderAndClosesTwoSecondsAfterIt) {
    auto* onShow = hud->banner->AddComponent<hw::Animation>();
    onShow->clip = hudtest::AnimClip("BannerIn");
    canvas->Show_Warning_Not("Not enough money", false);
    EXPECT_TRUE(hud->banner->activeSelf());
    EXPECT_EQ(hud->bannerText->text, "Not enough money");
    EXPECT_EQ(hud->bannerImage->color, canvas->color_negative);

    Seconds(1);
    // Stopped by hand so that isPlaying() below can be true only if the second banner started the
    // clip again.
    onShow->Stop();
    canvas->Show_Warning_Not("Door unlocked", true);
    EXPECT_TRUE(onShow->isPlaying());  // shown afresh, so its on-show clip restarts
    EXPECT_EQ(hud->bannerText->text, "Door unlocked");
    EXPECT_EQ(hud->bannerImage->color, canvas->color_positive);

    // The first banner, shown at 0 s, would close at 2 s; the second, shown at 1 s, closes at 3 s.
    // This check falls at 2.5 s and the next at 3.1 s, so a leftover timer from the first would
    // show here.
    Seconds(1.5);  // past the first banner's 2 s
    EXPECT_TRUE(hud->banner->activeSelf());
    EXPECT_EQ(hud->bannerText->text, "Door unlocked");
    Seconds(0.6);
    EXPECT_FALSE(hud->banner->activeSelf());
    EXPECT_EQ(hud->bannerText->text, "");
}

TEST_F(GameCanvasTest, PauseStopsTheBannerClockAndContinueRestartsIt) {
    canvas->Show_Warning_Not("Saved", true);
    canvas->Click_Pause();
    EXPECT_EQ(hw::Time::timeScale(), 0);
    EXPECT_TRUE(canvas->isPaused);
    EXPECT_TRUE(hud->pause->activeSelf());
    EXPECT_FALSE(hud->gameUI->activeSelf());
    EXPECT_FALSE(hud->look->enabled());
    EXPECT_TRUE(FreeCursor());

    // Longer than the banner's 2 s, yet at time scale 0 its clock does not move.
    Seconds(3);
    EXPECT_TRUE(hud->banner->activeSelf());
    canvas->Click_Settings();
    EXPECT_TRUE(hud->settings->activeSelf());
    EXPECT_FALSE(hud->pause->activeSelf());

    // Called from the settings panel, so Continue has to close that one as well as the pause panel
    // it replaced.
    canvas->Click_Continue();
    EXPECT_EQ(hw::Time::timeScale(), 1);
    EXPECT_FALSE(canvas->isPaused);
    EXPECT_FALSE(hud->pause->activeSelf());
    EXPECT_FALSE(hud->settings->activeSelf());
    EXPECT_TRUE(hud->gameUI->activeSelf());
    EXPECT_TRUE(hud->look->enabled());
    EXPECT_TRUE(LockedCursor());
    // No time ran between showing the banner and pausing, so its full 2 s are still to come.
    Seconds(2.1);
    EXPECT_FALSE(hud->banner->activeSelf());
}

TEST_F(GameCanvasTest, BarsShowTheHerosShare) {
    auto* hero = world.CreateObject("Hero")->AddComponent<Hestrel::HeroPlayerScript>();
    // The hero only supplies numbers here: disabled, it does not run its own updates over the
    // values set below. The canvas finds it without being handed a reference, and fills each bar
    // with current over total, 25 / 100 = 0.25.
    hero->SetEnabled(false);
    auto* health = world.CreateObject("Health")->AddComponent<hw::Image>();
    auto* stamina = world.CreateObject("Stamina")->AddComponent<hw::Image>();
    canvas->Image_Health = health;
    canvas->Image_Stamina = stamina;
    hero->Health = 25;
    hero->TotalHealth = 100;
    hero->Stamina = 0;
    hero->TotalStamina = 1000;
    canvas->UpdateHealth();
    canvas->UpdateStamina();
    EXPECT_FLOAT_EQ(health->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(stamina->fillAmount(), 0);
}

TEST_F(GameCanvasTest, BloodOverlayPlaysItsClipAndHidesAfterASecond) {
    canvas->Show_Blood_Effect();
    EXPECT_TRUE(hud->blood->activeSelf());
    EXPECT_TRUE(hud->bloodClip->IsPlaying("BloodEffect"));
    // 0.9 s and then 1.1 s in total lie on either side of the one-second limit.
    Seconds(0.9);
    EXPECT_TRUE(hud->blood->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(hud->blood->activeSelf());
}

TEST_F(GameCanvasTest, NoteOpensAQuarterSecondLaterAndClosesWithoutANoteRecorded) {
    // The mode is set by hand so that the return to Free further down can be put down to
    // Hide_Note.
    hud->manager->CurrentMode = Mode::ReadingNote;
    canvas->Show_Note("Gone to the market");
    // One frame is shorter than the quarter-second delay, so the panel must still be closed; the
    // 0.3 s that follow carry it past.
    Frames(1);
    EXPECT_FALSE(hud->note->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(hud->note->activeSelf());
    EXPECT_FALSE(hud->gameUI->activeSelf());
    EXPECT_EQ(hud->noteText->text, "Gone to the market");
    EXPECT_EQ(hw::AudioLog::Count("note_open"), 1);

    canvas->Hide_Note();  // no CurrentNote: the panel is left as it is
    EXPECT_EQ(hud->manager->CurrentMode, Mode::Free);
    EXPECT_TRUE(hud->gameUI->activeSelf());
    EXPECT_TRUE(hud->note->activeSelf());
    EXPECT_EQ(hud->noteText->text, "Gone to the market");
    EXPECT_EQ(hw::AudioLog::Count("note_close"), 1);
}

TEST_F(GameCanvasTest, SellerListPausesWithoutStoppingTime) {
    canvas->Show_Panel_SellerShop();
    EXPECT_TRUE(hud->inventory->activeSelf());
    EXPECT_EQ(hud->manager->CurrentMode, Mode::InSellerList);
    // isPaused does not imply stopped time: the seller's list sets it while the time scale stays
    // at 1, so code that needs a frozen game has to look at the scale.
    EXPECT_TRUE(canvas->isPaused);
    EXPECT_EQ(hw::Time::timeScale(), 1);
    EXPECT_TRUE(FreeCursor());
    EXPECT_FALSE(hud->look->enabled());

    canvas->Hide_Panel_SellerShop();
    EXPECT_FALSE(hud->inventory->activeSelf());
    EXPECT_EQ(hud->manager->CurrentMode, Mode::Free);
    EXPECT_FALSE(canvas->isPaused);
    EXPECT_TRUE(LockedCursor());
    EXPECT_TRUE(hud->look->enabled());
}

TEST_F(GameCanvasTest, GameOverPanelComesFourSecondsLaterWithTimeStopped) {
    // Switched on first, so that finding it off after the call is the work of Show_GameOverPanel.
    hud->look->SetEnabled(true);
    canvas->Show_GameOverPanel();
    // The view and the pointer change at once, but the panel and the time stop wait: nothing yet
    // at 3.9 s, both there at 4.1 s. Time has to keep running until then.
    EXPECT_FALSE(hud->look->enabled());
    EXPECT_TRUE(FreeCursor());
    Seconds(3.9);
    EXPECT_FALSE(hud->gameOver->activeSelf());
    EXPECT_EQ(hw::Time::timeScale(), 1);
    Seconds(0.2);
    EXPECT_TRUE(hud->gameOver->activeSelf());
    EXPECT_FALSE(hud->gameUI->activeSelf());
    EXPECT_EQ(hw::Time::timeScale(), 0);
}

// Keys go through the input layer, a frame after they are posted.
class GameCanvasKeysTest : public GameCanvasTest {
protected:
    void SetUp() override {
        // The systems join the world before the base SetUp builds the rig and runs its first
        // frame.
        hw::AddEngineSystems(world);
        GameCanvasTest::SetUp();
        // Has to follow the base SetUp, which resets the render settings. Fog starts on so that
        // the map tests can see it go off and come back.
        hw::RenderSettings::SetFog(true);
        hud->look->SetEnabled(true);
    }
    // A posted key arrives a frame late, so a single frame could end before the canvas has acted
    // on it.
    void Press(const char* key) {
        hw::ScriptedInput::KeyPress(key);
        Frames(2);
    }
};

TEST_F(GameCanvasKeysTest, MTogglesTheMapWithCursorFogAndLook) {
    Press("M");
    EXPECT_TRUE(hud->map->activeSelf());
    EXPECT_TRUE(hud->mapCamera->activeSelf());
    EXPECT_FALSE(hw::RenderSettings::fog());
    EXPECT_TRUE(FreeCursor());
    EXPECT_FALSE(hud->look->enabled());

    Press("M");
    EXPECT_FALSE(hud->map->activeSelf());
    EXPECT_FALSE(hud->mapCamera->activeSelf());
    EXPECT_TRUE(hw::RenderSettings::fog());
    EXPECT_TRUE(LockedCursor());
    EXPECT_TRUE(hud->look->enabled());
}

TEST_F(GameCanvasKeysTest, EscapeClosesTheMapButLeavesTheCursorFree) {
    Press("M");
    // With the map open, Escape is spent on closing it and does not go on to open the pause menu.
    // Unlike a second M, it brings back the fog and the view but leaves the pointer confined and
    // visible.
    Press("Escape");
    EXPECT_FALSE(hud->map->activeSelf());
    EXPECT_FALSE(hud->mapCamera->activeSelf());
    EXPECT_TRUE(hw::RenderSettings::fog());
    EXPECT_TRUE(hud->look->enabled());
    EXPECT_TRUE(FreeCursor());
    EXPECT_FALSE(hud->pause->activeSelf());
}

// Escape and P open the pause menu only in free play: never over the computer's screen,
// which holds the pointer itself, nor once game over has begun.
TEST_F(GameCanvasKeysTest, PauseKeysActOnlyInFreePlay) {
    auto* cash = world.CreateObject("Cash")->AddComponent<GameManager>();
    // This flag alone holds the keys back in the first loop; the canvas is not given the
    // GameManager directly.
    cash->IsPanelActive = true;
    for (const char* key : {"Escape", "P"}) {
        Press(key);
        EXPECT_FALSE(hud->pause->activeSelf()) << key << " over the computer's screen";
    }
    // Cleared so that only game over can refuse the keys in the second loop. They are pressed
    // right after the call, without waiting out the 4 s, so the refusal starts with game over
    // itself and not with its panel.
    cash->IsPanelActive = false;
    canvas->Show_GameOverPanel();
    for (const char* key : {"Escape", "P"}) {
        Press(key);
        EXPECT_FALSE(hud->pause->activeSelf()) << key << " in game over";
    }
}

// Held Left Alt frees the pointer and holds the view; letting go locks it again, unless
// what the freed pointer opened (the pause menu) needs it free.
TEST_F(GameCanvasKeysTest, LeftAltLendsThePointerToTheButtons) {
    // The locked state is set up by hand, so that finding it again after the release shows a real
    // return.
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);
    hw::ScriptedInput::KeyDown("LeftAlt");
    Frames(2);
    EXPECT_TRUE(FreeCursor());
    EXPECT_FALSE(hud->look->enabled());
    hw::ScriptedInput::KeyUp("LeftAlt");
    Frames(2);
    EXPECT_TRUE(LockedCursor());
    EXPECT_TRUE(hud->look->enabled());

    hw::ScriptedInput::KeyDown("LeftAlt");
    Frames(2);
    // The same release as above, but with the pause menu opened in between: the pointer stays free
    // and the look script stays off.
    canvas->Click_Pause();
    hw::ScriptedInput::KeyUp("LeftAlt");
    Frames(2);
    EXPECT_TRUE(FreeCursor());
    EXPECT_FALSE(hud->look->enabled());
    EXPECT_TRUE(hud->pause->activeSelf());
}

}  // namespace

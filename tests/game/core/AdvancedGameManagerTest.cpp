// The player's standing as the saved settings keep it: a fresh profile, spends and gains
// that are on disk the moment they return, a spend past the balance, the pop-up and cues
// that go with each change, and a balance that clamps instead of overflowing.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/audio/AudioLog.h"
#include "platform/device/Application.h"
#include "platform/input/Cursor.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "tests/game/hud/HudRig.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

#include "game/core/SaveKeys.h"
#include "platform/settings/GameSettings.h"

namespace {

using Hestrel::CollactableType;
namespace keys = game::SaveKeys;

// Drives the manager inside a HUD rig and compares its labels, pop-up and sounds with a real
// preferences file. SetUp opens that file in a temporary directory and makes it the store behind
// PlayerPrefs, so a test can seed values before Start builds the rig and runs the first frame.
// Results are then read through PlayerPrefs, or by opening the file a second time to see what has
// truly reached the disk.
class AdvancedGameManagerTest : public hwtest::WorldTest {
protected:
    // Declared first so that it is destroyed last: the directory outlives the store that keeps its
    // file there.
    hw::testing::TempDir dir;
    std::unique_ptr<hw::PrefsStore> store;
    std::unique_ptr<hudtest::HudRig> hud;

    void SetUp() override {
        store = hw::PrefsStore::Open(dir.File("prefs.sqlite"));
        hw::PlayerPrefs::Use(store.get());
        hw::AudioLog::Clear();
    }
    void TearDown() override {
        // PlayerPrefs was handed a raw pointer, so it must let go before the unique_ptr frees the
        // store.
        hw::PlayerPrefs::Use(nullptr);
        // The time scale is set by a global call, so it goes back to 1 for whichever test runs
        // next.
        hw::Time::SetTimeScale(1);
    }
    // The HUD and the manager, through their first frame.
    void Start() {
        hud = std::make_unique<hudtest::HudRig>(world);
        Frames(1);
    }
    // What another run would read from the file right now.
    int OnDisk(const char* key, int def) {
        // Opens a second store on the same file, so changes still held in memory by the first one
        // would not show. Callers pass a default that differs from the expected figure, which
        // makes a missing key fail the check.
        return hw::PrefsStore::Open(dir.File("prefs.sqlite"))->GetInt(key, def);
    }
    int CoinCues() { return hw::AudioLog::Count("coin"); }
};

TEST_F(AdvancedGameManagerTest, FreshProfileShowsStartingAmountsWithoutWritingThem) {
    Start();
    EXPECT_EQ(hud->money->text, "1000");
    EXPECT_EQ(hud->experience->text, "1");
    EXPECT_EQ(hud->manager->playerValues.Money, 1000);
    EXPECT_EQ(hud->manager->playerValues.Experience, 1);
    EXPECT_EQ(hud->manager->playerValues.Name, "");
    // The 1000 and the 1 are fallbacks for absent keys; showing them must not create the keys.
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Money));
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Experience));
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::ProfileName));
}

TEST_F(AdvancedGameManagerTest, FirstFrameHandsControlToThePlayer) {
    // These three start at values the first frame has to change, so the checks below cannot pass
    // by chance.
    hw::Application::SetTargetFrameRate(-1);
    hw::Cursor::SetLockState(hw::CursorLockMode::None);
    hw::Cursor::SetVisible(true);
    Start();
    EXPECT_TRUE(hud->crosshair->activeSelf());
    EXPECT_TRUE(hud->camera->activeSelf());
    EXPECT_TRUE(hud->look->enabled());
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::Locked);
    EXPECT_FALSE(hw::Cursor::visible());
    EXPECT_EQ(hw::Application::targetFrameRate(), 60);
    hw::Application::SetTargetFrameRate(-1);
}

TEST_F(AdvancedGameManagerTest, SpendAndGainAreOnDiskAtOnceWithLabelsPopUpAndCoin) {
    Start();
    hud->manager->Spend(250);
    // Checked straight after the call, with no frame in between, so the write cannot have been
    // left for later.
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(OnDisk(keys::Money, -1), 750);
    EXPECT_EQ(hud->money->text, "750");
    EXPECT_EQ(hud->popText->text, "-250");
    EXPECT_EQ(hud->popText->color, hw::Color(1, 0, 0, 1));
    EXPECT_TRUE(hud->pop->activeSelf());
    EXPECT_EQ(CoinCues(), 1);

    hud->manager->Get(CollactableType::Money, 100);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(OnDisk(keys::Money, -1), 850);
    EXPECT_EQ(hud->money->text, "850");
    EXPECT_EQ(hud->popText->text, "+100");
    // Red marks a loss and green a gain, and the sign in the text agrees with the colour.
    EXPECT_EQ(hud->popText->color, hw::Color(0, 1, 0, 1));
    EXPECT_EQ(CoinCues(), 2);

    hud->manager->Set_ProfileName("Ada");
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(hud->manager->playerValues.Name, "Ada");
}

TEST_F(AdvancedGameManagerTest, ExperienceGainRefreshesLabelsWithManaCueAndNoPopUp) {
    Start();
    hud->manager->Get(CollactableType::Experience, 4);
    EXPECT_FALSE(store->HasPendingChanges());
    // The fallback of 1 plus the gain of 4 gives 5.
    EXPECT_EQ(OnDisk(keys::Experience, -1), 5);
    EXPECT_EQ(hud->experience->text, "5");
    EXPECT_EQ(hud->money->text, "1000");
    EXPECT_FALSE(hud->pop->activeSelf());
    EXPECT_EQ(hw::AudioLog::Count("mana"), 1);
    EXPECT_EQ(CoinCues(), 0);
    // A gain writes the figure it changed and no other: money still shows its fallback of 1000
    // without a key.
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Money));
}

TEST_F(AdvancedGameManagerTest, SpendPastTheBalanceStoresANegativeBalanceAndShowsThePopUp) {
    // Seeded before Start so that the first frame already finds it; 100 - 250 then gives -150.
    hw::PlayerPrefs::SetInt(keys::Money, 100);
    Start();
    hud->manager->Spend(250);
    EXPECT_EQ(OnDisk(keys::Money, 0), -150);
    EXPECT_EQ(hud->money->text, "-150");
    EXPECT_EQ(hud->popText->text, "-250");
    EXPECT_TRUE(hud->pop->activeSelf());
}

TEST_F(AdvancedGameManagerTest, ZeroGainWritesTheBalancePlaysTheCoinAndOnlyReplaysThePopUp) {
    Start();
    // Stopped first, so a playing clip afterwards can only come from the zero gain.
    hud->popClip->Stop();
    hud->manager->Get(CollactableType::Money, 0);
    // Even a gain of zero stores the balance, so the fallback of 1000 now has a key in the file.
    EXPECT_EQ(OnDisk(keys::Money, -1), 1000);
    EXPECT_EQ(CoinCues(), 1);
    EXPECT_TRUE(hud->popClip->isPlaying());
    EXPECT_FALSE(hud->pop->activeSelf());
    EXPECT_EQ(hud->popText->text, "");
}

// Signed overflow is undefined: the stored figure stops at the int range instead.
TEST_F(AdvancedGameManagerTest, StoredFiguresClampAtTheIntRange) {
    // The sum is clamped, not the amount: INT_MAX - 1 plus 5 stops at INT_MAX while the pop-up
    // still says +5. Spending INT_MIN from 0 would give 2147483648, one past the top, so balance
    // and pop-up both stop at 2147483647. A negative spend acts as a gain and shows a plus sign.
    struct Case {
        const char* what;
        const char* key;
        int stored;
        bool spend;
        CollactableType type;
        int amount;
        int expected;
        const char* popUp;  // "" when the pop-up is not shown
    };
    const Case cases[] = {
        {"gain past the top", keys::Money, INT_MAX - 1, false, CollactableType::Money, 5, INT_MAX,
         "+5"},
        {"spend past the bottom", keys::Money, INT_MIN + 1, true, CollactableType::Money, 5,
         INT_MIN, "-5"},
        {"spend of INT_MIN", keys::Money, 0, true, CollactableType::Money, INT_MIN, INT_MAX,
         "+2147483647"},
        {"negative spend past the top", keys::Money, INT_MAX, true, CollactableType::Money, -1,
         INT_MAX, "+1"},
        {"gain of INT_MIN", keys::Money, -1, false, CollactableType::Money, INT_MIN, INT_MIN,
         "-2147483648"},
        {"experience past the top", keys::Experience, INT_MAX, false, CollactableType::Experience,
         1, INT_MAX, ""},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written behind the running manager's back, so each row also shows that a change starts
        // from the stored figure and not from one remembered since Start.
        hw::PlayerPrefs::SetInt(c.key, c.stored);
        // Without this the experience row, which expects no pop-up text, would still find the text
        // of the row before it.
        hud->popText->text.clear();
        hud->pop->SetActive(false);
        if (c.spend)
            hud->manager->Spend(c.amount);
        else
            hud->manager->Get(c.type, c.amount);
        EXPECT_EQ(hw::PlayerPrefs::GetInt(c.key), c.expected);
        EXPECT_EQ(hud->popText->text, c.popUp);
    }
}

}  // namespace

namespace {

// The settings file's keys win over the scene's; an action it leaves out keeps the scene's key.
TEST_F(AdvancedGameManagerTest, TheSettingsFileBindsTheInteractionKeys) {
    // The current settings are shared by the whole process, so they are kept here and put back
    // once the manager has taken its keys.
    const hw::GameSettings saved = hw::SettingsFile::Current();
    hw::GameSettings settings;
    // Repair is left out on purpose, to show that a missing action falls back to the scene's key.
    settings.bindings = {{"interact", "F"}, {"grab", "LeftShift"}};
    hw::SettingsFile::SetCurrent(settings);
    Start();
    hw::SettingsFile::SetCurrent(saved);
    EXPECT_EQ(hud->manager->InteractingKey, hw::KeyCode::F);
    EXPECT_EQ(hud->manager->GrabbingKey, hw::KeyCode::LeftShift);
    EXPECT_EQ(hud->manager->RepairingKey, hw::KeyCode::R);  // the rig's own
}

}  // namespace

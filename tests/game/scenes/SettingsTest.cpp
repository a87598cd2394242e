// The settings panel: the saved difficulty, sensitivity and sound shown on its first frame
// without writing anything, then every change saved at once; sound off mutes at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include "game/scenes/SettingsScript.h"
#include "tests/game/scenes/MainMenuRig.h"

namespace {

// The stored control values differ on purpose from what a fresh profile must show: the slider sits
// at 0.1, the toggle is off and the dropdown has no options. A first frame that shows 1, on and
// "Normal" therefore got them from SettingsScript, not from this text. The script's fields name
// the controls by path, so renaming a child means changing its path too.
constexpr const char* kPanel = R"({"objects": [
    {"name": "Panel_Settings", "components": [{"type": "SettingsScript",
        "Difficulties": ["Easy", "Normal", "Hard"],
        "Slider_Mouse": "Panel_Settings/Sensitivity", "DropDown_Difficulty": "Panel_Settings/Difficulty",
        "Toggle_SoundFX": "Panel_Settings/Sound"}],
     "children": [
        {"name": "Sensitivity", "components": [{"type": "Slider", "minValue": 0.1, "maxValue": 3, "value": 0.1}]},
        {"name": "Difficulty", "components": [{"type": "Dropdown", "captionText": "Panel_Settings/Difficulty/Label"}],
         "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
        {"name": "Sound", "components": [{"type": "Toggle", "isOn": false}]}]}]})";

class SettingsTest : public menutest::MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        // Open("Settings") finds the panel by the name given here.
        UseScenes({{"Settings", kPanel}});
    }
    hw::Dropdown* Difficulty() { return Get<hw::Dropdown>("Difficulty"); }
    hw::Slider* Sensitivity() { return Get<hw::Slider>("Sensitivity"); }
    hw::Toggle* Sound() { return Get<hw::Toggle>("Sound"); }
};

TEST_F(SettingsTest, AFreshProfileShowsNormalSensitivityOneAndSoundOnWithoutSavingAnything) {
    Open("Settings");
    // The dropdown has no options of its own, so these three come from the script's Difficulties
    // list, in its order.
    ASSERT_EQ(Difficulty()->options.size(), 3u);
    EXPECT_EQ(Difficulty()->options[2].text, "Hard");
    EXPECT_EQ(Difficulty()->value(), 1);
    EXPECT_EQ(Get<hw::Text>("Label")->text, "Normal");
    EXPECT_FLOAT_EQ(Sensitivity()->value(), 1);
    EXPECT_TRUE(Sound()->isOn());
    EXPECT_FLOAT_EQ(hw::AudioListener::volume(), 1);
    // Setting a control from code can raise the same change event as a player's hand. Missing keys
    // show that filling the panel did not go through the save path.
    for (const char* key : {"Difficulty", "MouseSensivity", "Music"})
        EXPECT_FALSE(hw::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(SettingsTest, SavedSettingsAreShown) {
    // Stored values outside the three options are shown as the nearest end: -1 shows option 0 and
    // 7 shows option 2.
    const struct {
        int difficulty;
        int shown;
    } cases[] = {{0, 0}, {2, 2}, {-1, 0}, {7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        hw::PlayerPrefs::SetInt("Difficulty", c.difficulty);
        hw::PlayerPrefs::SetFloat("MouseSensivity", 2.5f);
        hw::PlayerPrefs::SetInt("Music", 0);
        Open("Settings");
        EXPECT_EQ(Difficulty()->value(), c.shown);
        EXPECT_FLOAT_EQ(Sensitivity()->value(), 2.5f);
        EXPECT_FALSE(Sound()->isOn());
        // What is shown is what is heard.
        EXPECT_FLOAT_EQ(hw::AudioListener::volume(), 0);
        // Showing a stored value is not choosing it.
        EXPECT_EQ(hw::PlayerPrefs::GetInt("Difficulty"), c.difficulty);
        // The listener's volume outlives the scene. Without the reset, a 0 left by one case would
        // satisfy the volume check of the next.
        hw::AudioListener::Reset();
    }
}

TEST_F(SettingsTest, EachChangeIsSavedAtOnceAndSoundOffMutesAtOnce) {
    Open("Settings");
    Sound()->SetIsOn(false);
    EXPECT_FLOAT_EQ(hw::AudioListener::volume(), 0);
    // The fallback of -5 tells a saved 0 from a key that was not written.
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Music", -5), 0);
    Sound()->SetIsOn(true);
    EXPECT_FLOAT_EQ(hw::AudioListener::volume(), 1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Music", -5), 1);

    Sensitivity()->SetValue(0.35f);
    EXPECT_FLOAT_EQ(hw::PlayerPrefs::GetFloat("MouseSensivity"), 0.35f);

    // The capture has to exist before the change, because the chosen index is looked for in what
    // that change logs.
    hw::LogCapture log;
    Difficulty()->SetValue(2);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Difficulty"), 2);
    EXPECT_TRUE(log.Contains("2"));
    // Going back to 0 after 2 shows that the first option is saved as well and replaces the older
    // value.
    Difficulty()->SetValue(0);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Difficulty"), 0);
}

// A handler called with a null control has no value to read, so it must leave all three keys
// unwritten.
TEST_F(SettingsTest, ChangesWithoutAControlAreIgnored) {
    Open("Settings");
    auto* settings = Get<Hestrel::SettingsScript>("Panel_Settings");
    settings->ChangeMusic(nullptr);
    settings->ChangeMouse(nullptr);
    settings->SelectDifficulty(nullptr);
    for (const char* key : {"Difficulty", "MouseSensivity", "Music"})
        EXPECT_FALSE(hw::PlayerPrefs::HasKey(key)) << key;
}

}  // namespace

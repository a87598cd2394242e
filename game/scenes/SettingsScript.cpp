/*
 * Connects the settings panel's three controls to the saved preferences. Start fills each control
 * from its stored value and then attaches a listener, which passes the control to the matching
 * handler. The handlers store the new value and save at once; sound goes through game::SetSound,
 * which also changes the volume. A control that is not set is skipped without affecting the
 * others.
 */
#include "game/scenes/SettingsScript.h"

#include <string>

#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include "game/core/SaveKeys.h"
#include "game/scenes/SavedSettings.h"

namespace Hestrel {

namespace keys = game::SaveKeys;

void SettingsScript::Bind(hw::TypeBuilder<SettingsScript>& b) {
    b.Field("Difficulties", &SettingsScript::Difficulties);
    b.Field("Slider_Mouse", &SettingsScript::Slider_Mouse).Required();
    b.Field("DropDown_Difficulty", &SettingsScript::DropDown_Difficulty).Required();
    b.Field("Toggle_SoundFX", &SettingsScript::Toggle_SoundFX).Required();
    b.Method("ChangeMusic", &SettingsScript::ChangeMusic);
    b.Method("ChangeMouse", &SettingsScript::ChangeMouse);
    b.Method("SelectDifficulty", &SettingsScript::SelectDifficulty);
}

void SettingsScript::Start() {
    // The listeners hold handles, not pointers: a control may outlive this panel's script.
    hw::Ref<SettingsScript> self = this;

    if (hw::Dropdown* dropdown = DropDown_Difficulty.Get()) {
        // The choices go in before the value, which is an index into them. That index is also what
        // gets saved, so reordering Difficulties changes what existing profiles mean.
        dropdown->AddOptions(Difficulties);
        int saved = hw::PlayerPrefs::GetInt(keys::Difficulty, keys::DifficultyDefault);
        dropdown->SetValue(saved);
        dropdown->RefreshShownValue();
        hw::Ref<hw::Dropdown> control = dropdown;
        // The control is looked up again at call time and may be gone by then, which is why the
        // handlers accept null.
        dropdown->onValueChanged.AddListener([self, control](const int&) {
            if (self) self->SelectDifficulty(control.Get());
        });
        // A stored -1 stands for the first choice.
        dropdown->SetValue(saved == -1 ? 0 : saved);
    }

    if (hw::Slider* slider = Slider_Mouse.Get()) {
        // Filled before the listener is attached, so showing the stored value is not taken for a
        // change by the player and saved back.
        slider->SetValue(hw::PlayerPrefs::GetFloat(keys::MouseSensivity, keys::MouseSensivityDefault,
                                                   keys::MouseSensivityMin, keys::MouseSensivityMax));
        hw::Ref<hw::Slider> control = slider;
        slider->onValueChanged.AddListener([self, control](const float&) {
            if (self) self->ChangeMouse(control.Get());
        });
    }

    if (hw::Toggle* toggle = Toggle_SoundFX.Get()) {
        // Only a stored 1 means on, the same test ApplySavedSound makes, so the toggle and the
        // volume agree.
        bool on = hw::PlayerPrefs::GetInt(keys::Music, keys::MusicDefault) == 1;
        toggle->SetIsOn(on);
        game::ApplySavedSound();
        hw::Ref<hw::Toggle> control = toggle;
        toggle->onValueChanged.AddListener([self, control](const bool&) {
            if (self) self->ChangeMusic(control.Get());
        });
    }
}

void SettingsScript::SelectDifficulty(hw::Dropdown* dropdown) {
    if (!dropdown) return;
    hw::Debug::Log(std::to_string(dropdown->value()));
    hw::PlayerPrefs::SetInt(keys::Difficulty, dropdown->value());
    hw::PlayerPrefs::Save();  // a setting chosen is kept at once, as the rest of the progress
}

void SettingsScript::ChangeMouse(hw::Slider* slider) {
    if (!slider) return;
    hw::PlayerPrefs::SetFloat(keys::MouseSensivity, slider->value());
    hw::PlayerPrefs::Save();
}

void SettingsScript::ChangeMusic(hw::Toggle* toggle) {
    if (!toggle) return;
    // No save is needed here, as SetSound writes the key, saves and sets the listener's volume
    // itself.
    game::SetSound(toggle->isOn());
}

}  // namespace Hestrel

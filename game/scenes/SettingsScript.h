#pragma once
// SettingsScript: the settings panel's difficulty, look sensitivity and sound controls,
// each saved as it changes. On its first frame it fills the controls from the saved
// settings and then listens to them; the saved sound setting is applied to the listener
// then as well, so the toggle never disagrees with what is heard.

#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace hw {
class Dropdown;
class Slider;
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class SettingsScript : public hw::Component {
public:
    std::vector<std::string> Difficulties;
    hw::Ref<hw::Slider> Slider_Mouse;
    hw::Ref<hw::Dropdown> DropDown_Difficulty;
    hw::Ref<hw::Toggle> Toggle_SoundFX;

    void ChangeMusic(hw::Toggle* toggle);
    void ChangeMouse(hw::Slider* slider);
    void SelectDifficulty(hw::Dropdown* dropdown);

    void Start() override;

    static void Bind(hw::TypeBuilder<SettingsScript>& b);
};

}  // namespace Hestrel

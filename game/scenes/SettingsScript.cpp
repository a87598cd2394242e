#include "game/scenes/SettingsScript.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace Hestrel {

void SettingsScript::Bind(hw::TypeBuilder<SettingsScript>& b) {
    b.Field("Difficulties", &SettingsScript::Difficulties);
    b.Field("Slider_Mouse", &SettingsScript::Slider_Mouse).Required();
    b.Field("DropDown_Difficulty", &SettingsScript::DropDown_Difficulty).Required();
    b.Field("Toggle_SoundFX", &SettingsScript::Toggle_SoundFX).Required();
    b.Method("ChangeMusic", &SettingsScript::ChangeMusic);
    b.Method("ChangeMouse", &SettingsScript::ChangeMouse);
    b.Method("SelectDifficulty", &SettingsScript::SelectDifficulty);
}

}  // namespace Hestrel

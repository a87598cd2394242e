/*
 * Registers the key code, touch phase and cursor lock enums by name, each with a list of its value
 * names.
 */
#include "platform/input/InputTypes.h"

#include <string>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void RegisterInputTypes() {
    std::vector<std::string> keys;
    // Starts at 0, unlike the loops over key state, so that a name's place in the list equals its
    // code.
    for (int i = 0; i < kKeyCodeCount; ++i)
        keys.emplace_back(KeyCodeName(static_cast<KeyCode>(i)));
    RegisterEnum<KeyCode>("KeyCode", std::move(keys));
    RegisterEnum<TouchPhase>("TouchPhase", {"Began", "Moved", "Stationary", "Ended", "Canceled"});
    RegisterEnum<CursorLockMode>("CursorLockMode", {"None", "Locked", "Confined"});
}

}  // namespace hw

/*
 * Converts between key codes and their names, and between mouse button numbers and key codes. The
 * name table is generated from the same macro list as the enum, so a code's value is its index in
 * the table and the two cannot drift apart. Name lookup tries that table first, then the aliases,
 * then single digits.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace hw {

namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define HW_KEY_NAME(name) #name,
    HW_KEY_CODES(HW_KEY_NAME)
#undef HW_KEY_NAME
};

// Letter case and spaces do not matter: "left shift" is LeftShift.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Each side has its own index because spaces are skipped separately: "left shift" and
    // "LeftShift" meet letter by letter although their lengths differ.
    size_t i = 0, j = 0;
    while (true) {
        while (i < a.size() && a[i] == ' ') ++i;
        while (j < b.size() && b[j] == ' ') ++j;
        // Trailing spaces are already skipped, so the names match only if both end here; "F1"
        // against "F10" fails.
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        // The cast matters because std::tolower is undefined for negative char values other than
        // EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[j])))
            return false;
        ++i;
        ++j;
    }
}

struct Alias {
    std::string_view name;
    KeyCode key;
};

constexpr Alias kAliases[] = {
    {"Enter", KeyCode::Return},      {"Esc", KeyCode::Escape},
    {"Shift", KeyCode::LeftShift},   {"Ctrl", KeyCode::LeftControl},
    {"Control", KeyCode::LeftControl}, {"Alt", KeyCode::LeftAlt},
    {"Up", KeyCode::UpArrow},        {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},    {"Right", KeyCode::RightArrow},
    {"Del", KeyCode::Delete},
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<size_t>(i)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (SameIgnoringCase(a.name, name)) return a.key;
    // Relies on Alpha0 to Alpha9 being consecutive in the key list: "7" gives Alpha0 + 7, which is
    // Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool IsMouseButton(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= static_cast<int>(KeyCode::Mouse0) && i <= static_cast<int>(KeyCode::Mouse6);
}

}  // namespace hw

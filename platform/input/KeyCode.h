#pragma once
// Key codes of the keyboard and the mouse buttons. The enumerator names are
// stable and shown to the player ("E TO GRAB"), and scene files name keys by
// them. KeyCode::None is "no key": a binding left unset never fires.

#include <optional>
#include <string>
#include <string_view>

namespace hw {

#define HW_KEY_CODES(X)                                                                        \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home)       \
    X(End) X(PageUp) X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)             \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)   \
    X(Alpha9) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P)   \
    X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6)      \
    X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(LeftShift) X(RightShift) X(LeftControl)            \
    X(RightControl) X(LeftAlt) X(RightAlt) X(LeftCommand) X(RightCommand) X(CapsLock)           \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)    \
    X(Keypad8) X(Keypad9) X(KeypadEnter) X(KeypadPlus) X(KeypadMinus) X(KeypadMultiply)         \
    X(KeypadDivide) X(KeypadPeriod) X(Minus) X(Equals) X(LeftBracket) X(RightBracket)           \
    X(Backslash) X(Semicolon) X(Quote) X(Comma) X(Period) X(Slash) X(BackQuote) X(Print)        \
    X(Pause) X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)

enum class KeyCode {
#define HW_KEY_ENUM(name) name,
    HW_KEY_CODES(HW_KEY_ENUM)
#undef HW_KEY_ENUM
        Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
inline constexpr int kMouseButtonCount = 7;

// The enumerator name; "None" for values out of range.
std::string_view KeyCodeName(KeyCode key);
// Enumerator names, any letter case, spaces ignored, plus a few console spellings
// ("Enter", "Esc", "Shift", "Ctrl", "Alt", "Up", "0".."9"). Empty when unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// Mouse0..Mouse6 for buttons 0..6; None otherwise.
KeyCode MouseButtonKey(int button);
bool IsMouseButton(KeyCode key);

}  // namespace hw

/*
 * Turns scripted calls into InputEvent records and hands them to InputQueue, keeping no state of
 * its own between calls. Names, button numbers and touch phases are checked before the first Post,
 * so a refused call leaves the queue as it was. A gesture that spans frames is posted whole in one
 * call: its later events carry a larger `after` count, and the caller does not have to come back
 * for the release.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cctype>

#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/log/Debug.h"

namespace hw {

namespace {

// Writes `out` on success alone, so callers may pass an uninitialised KeyCode as long as they stop
// on false. A name that resolves to KeyCode::None is refused like an unknown one.
bool Key(std::string_view name, KeyCode& out) {
    auto key = KeyCodeFromName(name);
    if (!key || *key == KeyCode::None) {
        Debug::LogError("Scripted input: no key named '" + std::string(name) + "'");
        return false;
    }
    out = *key;
    return true;
}

// `after` counts frames of delay beyond the next input step: 0 lands there, 1 a frame later. For
// button events the number is the distance from Mouse0, so the key two past Mouse0 travels as
// button 2.
void PostKey(InputEventType type, KeyCode key, int after = 0) {
    InputEvent e;
    e.type = type;
    e.key = key;
    // A mouse button travels by its number, not its key.
    if (type == InputEventType::MouseButtonDown || type == InputEventType::MouseButtonUp)
        e.button = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    InputQueue::Post(e, after);
}

void PostTouch(InputEventType type, int finger, Vector2 p, int after = 0) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = p;
    // Marks `position` as meaningful; a relative mouse move leaves this flag alone and fills
    // `delta` instead.
    e.hasPosition = true;
    InputQueue::Post(e, after);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool ScriptedInput::KeyDown(std::string_view key) {
    KeyCode k;
    if (!Key(key, k)) return false;
    // Mouse buttons have key names too, but must go out as button events rather than key events.
    PostKey(IsMouseButton(k) ? InputEventType::MouseButtonDown : InputEventType::KeyDown, k);
    return true;
}

bool ScriptedInput::KeyUp(std::string_view key) {
    KeyCode k;
    if (!Key(key, k)) return false;
    PostKey(IsMouseButton(k) ? InputEventType::MouseButtonUp : InputEventType::KeyUp, k);
    return true;
}

bool ScriptedInput::KeyPress(std::string_view key) {
    KeyCode k;
    if (!Key(key, k)) return false;
    if (IsMouseButton(k)) {
        int b = static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0);
        MouseButton(b, true);
        InputEvent up;
        up.type = InputEventType::MouseButtonUp;
        up.button = b;
        // Posted directly because MouseButton has no delay parameter, and the release must come a
        // frame after the press.
        InputQueue::Post(up, 1);
        return true;
    }
    PostKey(InputEventType::KeyDown, k);
    PostKey(InputEventType::KeyUp, k, 1);
    return true;
}

void ScriptedInput::MouseMove(float dx, float dy) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.delta = {dx, dy};
    InputQueue::Post(e);
}

void ScriptedInput::MouseTo(float x, float y) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.position = {x, y};
    e.hasPosition = true;
    InputQueue::Post(e);
}

// MouseButtonKey doubles as the range check: a number it maps to None is refused.
bool ScriptedInput::MouseButton(int button, bool down) {
    if (MouseButtonKey(button) == KeyCode::None) {
        Debug::LogError("Scripted input: no mouse button " + std::to_string(button));
        return false;
    }
    InputEvent e;
    e.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
    e.button = button;
    InputQueue::Post(e);
    return true;
}

bool ScriptedInput::Click(float x, float y, int button) {
    // Checked up front so that neither half of the click is posted for a bad button.
    if (MouseButtonKey(button) == KeyCode::None) {
        Debug::LogError("Scripted input: no mouse button " + std::to_string(button));
        return false;
    }
    InputEvent e;
    e.type = InputEventType::MouseButtonDown;
    e.button = button;
    e.position = {x, y};
    e.hasPosition = true;
    InputQueue::Post(e);
    // The same event is reused, so the release keeps the button and position of the press.
    e.type = InputEventType::MouseButtonUp;
    InputQueue::Post(e, 1);
    return true;
}

void ScriptedInput::Scroll(float notches) {
    InputEvent e;
    e.type = InputEventType::Scroll;
    // The wheel amount travels in the y part of `delta`; x stays 0.
    e.delta = {0, notches};
    InputQueue::Post(e);
}

bool ScriptedInput::Touch(int fingerId, std::string_view phase, float x, float y) {
    // Matching is done on the lowered copy, while the error below quotes the phase as the caller
    // wrote it.
    std::string p = Lower(phase);
    InputEventType type;
    if (p == "began" || p == "down")
        type = InputEventType::TouchDown;
    else if (p == "moved" || p == "move")
        type = InputEventType::TouchMove;
    else if (p == "ended" || p == "up")
        type = InputEventType::TouchUp;
    else if (p == "canceled" || p == "cancelled")
        type = InputEventType::TouchCancel;
    else {
        Debug::LogError("Scripted input: no touch phase '" + std::string(phase) +
                        "' (began, moved, ended, canceled)");
        return false;
    }
    PostTouch(type, fingerId, {x, y});
    return true;
}

void ScriptedInput::Tap(float x, float y, int fingerId) {
    PostTouch(InputEventType::TouchDown, fingerId, {x, y});
    PostTouch(InputEventType::TouchUp, fingerId, {x, y}, 1);
}

// Posts the down at once, one move per frame, then the up a frame after the last move. From (0,0)
// to (100,0) over 4 frames, the moves are at x = 25, 50, 75 and 100 with delays 1 to 4, and the up
// has delay 5.
void ScriptedInput::Swipe(Vector2 from, Vector2 to, int frames, int fingerId) {
    // Zero or negative counts become 1, so there is at least one move and the up still follows the
    // down.
    frames = std::max(1, frames);
    PostTouch(InputEventType::TouchDown, fingerId, from);
    for (int i = 1; i <= frames; ++i)
        PostTouch(InputEventType::TouchMove, fingerId,
                  Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), i);
    PostTouch(InputEventType::TouchUp, fingerId, to, frames + 1);
}

// The whole string goes as a single Text event; no key down or up events are made for its
// characters.
void ScriptedInput::Type(std::string_view text) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = std::string(text);
    InputQueue::Post(e);
}

}  // namespace hw

#pragma once
// The scripted input source the console and scenarios drive. Each call posts
// events to the input queue, so they take effect at the next frame's input
// step, as if a player had done them. Names are key names (KeyCodeFromName);
// an unknown name logs an error, posts nothing and returns false.
// Scripted keys count as the physical keyboard.

#include <string>
#include <string_view>

#include "platform/math/Vector3.h"

namespace hw {

class ScriptedInput {
public:
    static bool KeyDown(std::string_view key);
    static bool KeyUp(std::string_view key);
    // Down in the next frame, up in the one after.
    static bool KeyPress(std::string_view key);
    // Relative pointer motion in pixels (also what "Mouse X"/"Mouse Y" read).
    static void MouseMove(float dx, float dy);
    // Puts the pointer at a screen point (no motion reported).
    static void MouseTo(float x, float y);
    static bool MouseButton(int button, bool down);
    // Down and up on `button` at a screen point, one frame apart.
    static bool Click(float x, float y, int button = 0);
    static void Scroll(float notches);
    // One finger: "began", "moved", "ended" or "canceled" (phase names, any case).
    static bool Touch(int fingerId, std::string_view phase, float x, float y);
    // A short touch at a screen point: down, then up the frame after.
    static void Tap(float x, float y, int fingerId = 0);
    // A finger drawn from one point to another over `frames` frames, then lifted.
    static void Swipe(Vector2 from, Vector2 to, int frames, int fingerId = 0);
    static void Type(std::string_view text);
};

}  // namespace hw

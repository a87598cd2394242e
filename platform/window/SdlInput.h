#pragma once
// Turns SDL's events into the input layer's: keys by physical position,
// mouse in drawable pixels from the lower-left (relative motion only while
// the pointer is locked), wheel notches, fingers, and a game controller whose
// left stick drives "Horizontal"/"Vertical", right stick the look (as mouse
// motion) and buttons the keys a keyboard player would press.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace hw {

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window size in points and drawable size in pixels, for mouse scaling.
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
    // Posts what the event means to the input queue.
    void Handle(const SDL_Event& e);
    // Once a frame: the controller's sticks as axes and look motion.
    void Tick(float dt);
    // Forgets the controllers (the window is closing).
    void Shutdown();

    // Exposed for tests: the mapping SDL codes -> key codes and controller buttons -> keys.
    static KeyCode KeyForScancode(int scancode);
    static KeyCode KeyForControllerButton(int button);

    // Right stick look speed, pixels of mouse motion per second at full tilt: it turns
    // the view as the mouse does, 140 degrees a second at the default mouse scale.
    static constexpr float kStickLookSpeed = 800.0f;
    static constexpr float kStickDeadZone = 0.2f;

private:
    void Post(InputEvent e);
    Vector2 ToPixels(float x, float y) const;
    int FingerIndex(std::int64_t finger, bool create);

    float scaleX_ = 1, scaleY_ = 1;
    int drawableH_ = 720, drawableW_ = 1280;
    std::map<std::int64_t, int> fingers_;
    std::map<int, void*> controllers_;  // instance id -> SDL_GameController*
    float leftX_ = 0, leftY_ = 0, rightX_ = 0, rightY_ = 0;
    float heldH_ = 0, heldV_ = 0;
    bool leftTrigger_ = false, rightTrigger_ = false;
};

}  // namespace hw

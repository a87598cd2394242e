#pragma once
// A finger on the screen, as the input layer reports it for one frame.
// Positions are screen pixels, origin at the lower-left corner, y up.

#include "platform/math/Vector3.h"

namespace hw {

// Began: touched down this frame; Moved / Stationary: still down; Ended:
// lifted this frame; Canceled: taken away by the system this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;     // where it first touched down
    Vector2 deltaPosition;   // moved since the last frame
    float deltaTime = 0;     // real seconds since its last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace hw

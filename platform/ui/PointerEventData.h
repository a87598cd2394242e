#pragma once
// What a pointer event tells its handler. Positions are screen pixels.

#include "platform/math/Vector3.h"
#include "platform/objects/Ref.h"

namespace hw {

class SceneObject;

struct PointerEventData {
    static constexpr int kMouse = -1;  // the mouse's pointer id; touches use their finger id

    int pointerId = kMouse;
    Vector2 position;
    Vector2 delta;          // moved since the last frame
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // wheel notches, +y away from the user
    int button = 0;
    bool dragging = false;
    Ref<SceneObject> pointerEnter;   // the top-most element under it
    Ref<SceneObject> pointerPress;   // what took the press
    Ref<SceneObject> pointerDrag;    // what takes the drag
};

}  // namespace hw

#pragma once
// Helpers that change GUI::matrix for what is drawn next.

#include "platform/math/Vector3.h"

namespace hw {

class GUIUtility {
public:
    // Turns later drawing `degrees` clockwise (on screen) around a GUI point.
    static void RotateAroundPivot(float degrees, Vector2 pivot);
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
    // Screen points (origin lower-left) to GUI points (origin upper-left) and back.
    static Vector2 ScreenToGUIPoint(Vector2 screen);
    static Vector2 GUIToScreenPoint(Vector2 gui);
};

}  // namespace hw

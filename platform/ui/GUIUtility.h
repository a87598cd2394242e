#pragma once
// Helpers that change GUI::matrix for what is drawn next.

#include "platform/math/Vector3.h"

namespace hw {

class GUIUtility {
public:
    // Turns later drawing `degrees` clockwise (on screen) around a GUI point.
    static void RotateAroundPivot(float degrees, Vector2 pivot);
};

}  // namespace hw

/*
 * Adds pivoted turns and scales to the GUI matrix, and flips y between screen and GUI points.
 */
#include "platform/ui/GUIUtility.h"

#include "platform/render/Screen.h"
#include "platform/ui/GUI.h"

namespace hw {

void GUIUtility::RotateAroundPivot(float degrees, Vector2 pivot) {
    // The rightmost factor acts first: the matrix already set, then pivot to origin, turn, and
    // back. The pivot is therefore a point in already transformed space.
    GUI::SetMatrix(GUIMatrix::Translate(pivot) * GUIMatrix::Rotate(degrees) *
                   GUIMatrix::Translate(-pivot) * GUI::matrix());
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    GUI::SetMatrix(GUIMatrix::Translate(pivot) * GUIMatrix::Scale(scale) *
                   GUIMatrix::Translate(-pivot) * GUI::matrix());
}

Vector2 GUIUtility::ScreenToGUIPoint(Vector2 p) {
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

Vector2 GUIUtility::GUIToScreenPoint(Vector2 p) {
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

}  // namespace hw

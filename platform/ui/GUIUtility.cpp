/*
 * Composes a turn about a point onto the current GUI matrix, so repeated calls add up.
 */
#include "platform/ui/GUIUtility.h"

#include "platform/render/Screen.h"
#include "platform/ui/GUI.h"

namespace hw {

void GUIUtility::RotateAroundPivot(float degrees, Vector2 pivot) {
    // The rightmost factor acts first: points pass through the existing matrix, then the pivot
    // moves to the origin, the turn happens and the pivot moves back. The pivot is therefore given
    // in the space the existing matrix maps to.
    GUI::SetMatrix(GUIMatrix::Translate(pivot) * GUIMatrix::Rotate(degrees) *
                   GUIMatrix::Translate(-pivot) * GUI::matrix());
}

}  // namespace hw

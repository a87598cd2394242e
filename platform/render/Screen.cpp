/*
 * Updates the shared screen size and DPI, keeping the old values when given unusable ones.
 */
#include "platform/render/Screen.h"

#include <cmath>

namespace hw {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void Screen::SetDpi(float dpi) {
    if (std::isfinite(dpi) && dpi > 0) dpi_ = dpi;
}

}  // namespace hw

/*
 * Sizes adaptive banners from the live screen.
 */
#include "platform/ads/AdSize.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace hw {

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width) {
    // The inner max keeps clamp's upper bound from dropping below its lower one.
    int w = std::clamp(width, 50, std::max(50, Screen::width()));
    int h = static_cast<int>(std::lround(Screen::height() * 0.1));
    return {w, std::clamp(h, 50, 90)};
}

}  // namespace hw

/*
 * Advances a fill fraction each frame, mirrors it to an image and a percentage text, and stops
 * once full.
 */
#include "game/hud/BarFiller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BarFiller::Bind(hw::TypeBuilder<BarFiller>& b) {
    b.Field("loadingBar", &BarFiller::loadingBar).Required();
    b.Field("loadingText", &BarFiller::loadingText).Required();
    b.Field("loadingProgress", &BarFiller::loadingProgress);
    b.Field("loadDuration", &BarFiller::loadDuration);
}

void BarFiller::Update() {
    // A zero or negative duration means there is nothing to wait for.
    const float step = loadDuration > 0 ? hw::Time::deltaTime() / loadDuration : 1.0f;
    // With loadDuration 4 and a 0.02 s frame the step is 0.005; the clamp keeps an overlong last
    // frame from showing above 100%.
    loadingProgress = std::clamp(loadingProgress + step, 0.0f, 1.0f);
    if (auto* bar = loadingBar.Get()) bar->SetFillAmount(loadingProgress);
    if (auto* text = loadingText.Get())
        text->text = std::to_string(static_cast<int>(std::lround(loadingProgress * 100))) + "%";
    // Tested after both writes, so 100% is shown before updates stop.
    if (loadingProgress >= 1) SetEnabled(false);
}

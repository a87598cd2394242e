/*
 * Registers the outline's colour, width, tint strength and on-top flag as fields named after their
 * members.
 */
#include "platform/render/OutlineHighlight.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void OutlineHighlight::Bind(TypeBuilder<OutlineHighlight>& b) {
    b.Field("color", &OutlineHighlight::color);
    b.Field("width", &OutlineHighlight::width);
    b.Field("overlayIntensity", &OutlineHighlight::overlayIntensity);
    b.Field("onTop", &OutlineHighlight::onTop);
}

}  // namespace hw

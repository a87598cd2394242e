/*
 * Binds the shadow's colour, offset and alpha flag as plain fields, with no setter in between.
 */
#include "platform/ui/Shadow.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void Shadow::Bind(TypeBuilder<Shadow>& b) {
    b.Field("effectColor", &Shadow::effectColor);
    b.Field("effectDistance", &Shadow::effectDistance);
    b.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

}  // namespace hw

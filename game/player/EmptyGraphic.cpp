#include "game/player/EmptyGraphic.h"

#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

void EmptyGraphic::Bind(hw::TypeBuilder<EmptyGraphic>& /*b*/) {
    // No fields, callable operations or managers of its own.
}

}  // namespace Hestrel

namespace Hestrel {

// Appends nothing: the area stays touchable while drawing no pixels.
void EmptyGraphic::Populate(hw::UIDrawList& /*out*/) const {}

}  // namespace Hestrel

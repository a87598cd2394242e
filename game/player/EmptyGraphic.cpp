#include "game/player/EmptyGraphic.h"

#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

void EmptyGraphic::Bind(hw::TypeBuilder<EmptyGraphic>& /*b*/) {
    // No fields, callable operations or managers of its own.
}

}  // namespace Hestrel

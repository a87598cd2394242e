#include "game/player/Minimap.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

void Minimap::Bind(hw::TypeBuilder<Minimap>& b) {
    b.Field("player", &Minimap::player).Required();
    b.Method("Click_ZoomIn", &Minimap::Click_ZoomIn);
    b.Method("Click_ZoomOut", &Minimap::Click_ZoomOut);
}

}  // namespace Hestrel

#include "game/world/WaterScript.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Material.h"

namespace Hestrel {

void WaterScript::Bind(hw::TypeBuilder<WaterScript>& b) {
    b.Field("speed", &WaterScript::speed);
    b.Field("waterMaterial", &WaterScript::waterMaterial);
    b.Field("offset", &WaterScript::offset);
}

}  // namespace Hestrel

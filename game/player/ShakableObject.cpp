#include "game/player/ShakableObject.h"

#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

void ShakableObject::Bind(hw::TypeBuilder<ShakableObject>& b) {
    b.Field("speed", &ShakableObject::speed);
    b.Field("amount", &ShakableObject::amount);
    b.Field("startingPos", &ShakableObject::startingPos);
    b.Method("Shake", &ShakableObject::Shake);
}

}  // namespace Hestrel

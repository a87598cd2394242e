#include "game/chase/moveObstacle.h"

#include "platform/reflect/TypeBuilder.h"

void moveObstacle::Bind(hw::TypeBuilder<moveObstacle>& b) {
    b.Field("speed", &moveObstacle::speed);
}

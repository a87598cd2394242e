/*
 * Turns its object about the y axis, scaling by frame time so that speed 5 gives 5 degrees a
 * second at any frame rate.
 */
#include "game/chase/moveObstacle.h"

#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/time/Time.h"

void moveObstacle::Bind(hw::TypeBuilder<moveObstacle>& b) {
    b.Field("speed", &moveObstacle::speed);
}

void moveObstacle::Update() {
    transform()->Rotate({0, speed * hw::Time::deltaTime(), 0});
}

/*
 * Scales the turn by frame time: at speed 5, a frame of 0.02 seconds adds 0.1 degrees.
 */
#include "game/chase/moveObstacle.h"

#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/time/Time.h"

void moveObstacle::Bind(hw::TypeBuilder<moveObstacle>& b) {
    b.Field("speed", &moveObstacle::speed);
}

void moveObstacle::Update() {
    transform()->Rotate({0, speed * hw::Time::deltaTime(), 0});
}

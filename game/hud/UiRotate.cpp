/*
 * Spins its object at a steady rate: at speed 100, a 0.02 s frame turns it 2 degrees.
 */
#include "game/hud/UiRotate.h"

#include "platform/objects/Transform.h"
#include "platform/time/Time.h"

#include "platform/objects/TypeBuilder.h"

void UiRotate::Bind(hw::TypeBuilder<UiRotate>& b) {
    b.Field("rotationSpeed", &UiRotate::rotationSpeed);
}

void UiRotate::Update() { transform()->Rotate({0, 0, rotationSpeed * hw::Time::deltaTime()}); }

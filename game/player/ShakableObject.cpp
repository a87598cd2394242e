/*
 * Moves its object along a sine wave around the position taken in Awake, at half strength on y;
 * Shake sets the size and sign, and each Update takes 2.5 percent off it.
 */
#include "game/player/ShakableObject.h"

#include <cmath>

#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace Hestrel {

void ShakableObject::Awake() { startingPos = transform()->position(); }

void ShakableObject::Shake() { amount = hw::Random::Range(0, 2) == 0 ? 0.1f : -0.1f; }

void ShakableObject::Update() {
    if (amount == 0) return;
    float wave = amount * std::sin(speed * hw::Time::time());
    // Built from the stored start, not the current position, so offsets do not add up.
    transform()->SetPosition(startingPos + hw::Vector3(1, 0.5f, 1) * wave);
    amount -= amount * 0.025f;
}

void ShakableObject::Bind(hw::TypeBuilder<ShakableObject>& b) {
    b.Field("speed", &ShakableObject::speed);
    b.Field("amount", &ShakableObject::amount);
    b.Field("startingPos", &ShakableObject::startingPos);
    b.Method("Shake", &ShakableObject::Shake);
}

}  // namespace Hestrel

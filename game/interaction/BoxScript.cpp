#include "game/interaction/BoxScript.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/chase/GameMechanics.h"
#include "game/chase/SoundManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void BoxScript::Bind(hw::TypeBuilder<BoxScript>& b) {
    b.Field("isHolding", &BoxScript::isHolding);
    b.Field("rigidbody", &BoxScript::rigidbody);
    b.Field("initialSize", &BoxScript::initialSize);
    b.Field("initialPosition", &BoxScript::initialPosition);
    b.Field("MyNewTransform", &BoxScript::MyNewTransform);
    b.Field("objectCollider", &BoxScript::objectCollider);
    b.Method("Interact", &BoxScript::Interact);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<GameMechanics>();
    b.Singleton<GameCanvas>();
    b.Singleton<CameraScript>();
    b.Singleton<FPSHandRotator>();
    b.Singleton<SoundManager>();
}

}  // namespace Hestrel

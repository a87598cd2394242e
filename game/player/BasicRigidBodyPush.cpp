#include "game/player/BasicRigidBodyPush.h"

#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

void BasicRigidBodyPush::Bind(hw::TypeBuilder<BasicRigidBodyPush>& b) {
    b.Field("pushLayers", &BasicRigidBodyPush::pushLayers);
    b.Field("canPush", &BasicRigidBodyPush::canPush);
    b.Field("strength", &BasicRigidBodyPush::strength);
}

}  // namespace Hestrel

#pragma once
// BasicRigidBodyPush: lets the character controller shove loose bodies on pushLayers.

#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class BasicRigidBodyPush : public hw::Component {
public:
    hw::LayerMask pushLayers;
    bool canPush = false;
    float strength = 1.1f;

    void OnControllerColliderHit(const hw::ControllerColliderHit& hit) override;

    static void Bind(hw::TypeBuilder<BasicRigidBodyPush>& b);
};

}  // namespace Hestrel

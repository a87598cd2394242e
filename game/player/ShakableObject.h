#pragma once
// ShakableObject: a decaying wobble of its object around its start position.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class ShakableObject : public hw::Component {
public:
    float speed = 12;
    float amount = 0;
    hw::Vector3 startingPos;

    void Shake();

    void Awake() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<ShakableObject>& b);
};

}  // namespace Hestrel

#pragma once
// WaterScript: scrolls the water material's main texture along x.

#include <memory>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class Material;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class WaterScript : public hw::Component {
public:
    float speed = 0.5f;

private:
    std::shared_ptr<hw::Material> waterMaterial;
    hw::Vector2 offset;

public:
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<WaterScript>& b);
};

}  // namespace Hestrel

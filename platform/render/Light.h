#pragma once
// A light. Directional lights shine along their object's forward from
// infinitely far; point lights shine all round up to `range`; spot lights in a
// cone of `spotAngle` degrees along forward. A disabled light (or one on an
// inactive object) gives no light. Negative intensities are kept as set; the
// renderer treats them as 0.

#include <vector>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    static void Bind(TypeBuilder<Light>& b);

    // Every enabled light on an active object, in creation order.
    static std::vector<Light*> ActiveLights();

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;
};

}  // namespace hw

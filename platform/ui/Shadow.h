#pragma once
// Shadow: draws its object's graphic again under it, offset by effectDistance
// pixels in effectColor (its alpha times the graphic's when useGraphicAlpha).
// Switched on and off with the component's enabled state.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class Shadow : public Component {
public:
    static void Bind(TypeBuilder<Shadow>& b);

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // Where the copies go, in pixels.
    virtual std::vector<Vector2> Offsets() const { return {effectDistance}; }
};

}  // namespace hw

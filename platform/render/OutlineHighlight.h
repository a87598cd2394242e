#pragma once
// An outline drawn round an object's renderers (and those of its children)
// while the component is enabled. `overlayIntensity` also tints the object's
// surface with the outline colour (0 none, 1 full); `onTop` draws the outline
// over all other geometry, so it shows through walls.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class OutlineHighlight : public Component {
public:
    static void Bind(TypeBuilder<OutlineHighlight>& b);

    Color color = Color::white();
    float width = 2;  // pixels
    float overlayIntensity = 0;
    bool onTop = false;
};

}  // namespace hw

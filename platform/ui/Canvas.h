#pragma once
// Canvas: the root of a UI tree drawn over the screen. Its rect is the screen
// in canvas units; scaled with the screen it keeps a layout made for the
// reference resolution (matchWidthOrHeight 0 follows the width, 1 the height,
// between blends on a log scale). Canvases draw in sortingOrder, higher on top;
// equal orders draw in creation order. Within a canvas, hierarchy order is
// draw order: later siblings and children draw over earlier ones.
// A canvas under another element's rect is part of that tree and its own
// sorting is not used.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    static void Bind(TypeBuilder<Canvas>& b);

    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    // Canvas units to pixels.
    float effectiveScale() const;
    // The screen in canvas units.
    Vector2 size() const;
    bool isRootCanvas() const;
    // Puts a root canvas's transform over the screen (pivot at its screen point).
    void Place();

    void Awake() override;
};

}  // namespace hw

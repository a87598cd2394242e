#pragma once
// Image: a sprite (or a flat colour when there is none) filling its rect.
//
// Filled images show fillAmount (0..1) of the rect:
//   Horizontal  from the left (origin 0) or right (1)
//   Vertical    from the bottom (0) or top (1)
//   Radial90    a quarter turn around a corner: bottom-left 0, top-left 1,
//               top-right 2, bottom-right 3
//   Radial180   a half turn around an edge's middle: bottom 0, left 1, top 2, right 3
//   Radial360   a full turn around the centre, starting at the bottom (0),
//               right (1), top (2) or left (3)
// Radial fills sweep clockwise on screen when fillClockwise is set.
// Pointers hit the whole rect whatever the fill.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace hw {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    using Super = Graphic;
    static void Bind(TypeBuilder<Image>& b);

    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The visible region in the element's rect space: empty when nothing
    // shows, the rect's quad when all does; radial fills give a fan around
    // its first point.
    std::vector<Vector2> FillPolygon() const;
    // Whether a point of the element's rect space is shown.
    bool IsFilledAt(Vector2 local) const;
    // The rect drawn, narrowed to the sprite's shape when preserveAspect is set.
    Rect DrawRect() const;

    void Populate(UIDrawList& out) const override;

private:
    struct Radial {
        Vector2 centre;
        float start;   // degrees, counter-clockwise from +x
        float sweep;   // degrees in total
        float dir;     // -1 clockwise, +1 counter-clockwise
    };
    Radial RadialShape(const Rect& r) const;

    float fillAmount_ = 1;
};

}  // namespace hw

#pragma once
// What the UI tree asks the renderer to draw this frame, bottom first.
// Coordinates are screen pixels, origin lower-left, y up.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace hw {

class SceneObject;
class Sprite;

struct UIDrawCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Ref<SceneObject> object;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> corners{};
    // Images: the visible region (a fill may cut it), a convex polygon or a
    // fan around its first point. Texture coordinates follow from where each
    // point lies between the corners.
    std::vector<Vector2> polygon;
    Color color;
    std::shared_ptr<const Sprite> sprite;
    // Draw the sprite nine-sliced by its border instead of stretched.
    bool sliced = false;
    // Texts: the lines to draw, already wrapped and cut to the rect.
    std::vector<std::string> lines;
    int fontSize = 14;
    float lineHeight = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A shadow or outline copy: drawn under its graphic, offset in pixels.
    bool effect = false;
    bool clipped = false;
    Rect clip;  // screen rect everything is cut to, when clipped
};

using UIDrawList = std::vector<UIDrawCommand>;

}  // namespace hw

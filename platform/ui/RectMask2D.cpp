/*
 * Finds the part of the screen left open to an object by intersecting the rects of the enabled
 * masks on it and its ancestors.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace hw {

bool RectMask2D::ClipRect(const SceneObject& object, Rect& out) {
    bool any = false;
    for (Transform* t = object.transform(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !rt) continue;
        Rect r = rt->ScreenRect();
        if (!any) {
            out = r;
            any = true;
            continue;
        }
        float x0 = std::max(out.xMin(), r.xMin()), y0 = std::max(out.yMin(), r.yMin());
        float x1 = std::min(out.xMax(), r.xMax()), y1 = std::min(out.yMax(), r.yMax());
        // Masks that don't overlap give an empty rect, not a negative one: 0..100 with 150..200
        // starts at 150 with width 0.
        out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return any;
}

}  // namespace hw

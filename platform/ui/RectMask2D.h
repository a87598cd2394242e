#pragma once
// RectMask2D: cuts its subtree to its own rect, for drawing and for pointers.
// A scroll list's viewport carries one so rows scrolled out of view can be
// neither seen nor clicked.

#include "platform/objects/Component.h"
#include "platform/render/Rect.h"

namespace hw {

template <class T>
class TypeBuilder;
class SceneObject;

class RectMask2D : public Component {
public:
    static void Bind(TypeBuilder<RectMask2D>&) {}

    // The screen rect the enabled masks above (and on) an object leave open;
    // false when no mask applies.
    static bool ClipRect(const SceneObject& object, Rect& out);
};

}  // namespace hw

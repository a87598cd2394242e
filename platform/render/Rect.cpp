/*
 * Binds the rectangle's four stored floats by name; edges, centre and size are computed from them.
 */
#include "platform/render/Rect.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void Rect::Bind(TypeBuilder<Rect>& b) {
    b.Field("x", &Rect::x);
    b.Field("y", &Rect::y);
    b.Field("width", &Rect::width);
    b.Field("height", &Rect::height);
}

}  // namespace hw

/*
 * Binds the layout settings to names so that they can be reached as scene data; no sizes are
 * computed here.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void LayoutElement::Bind(TypeBuilder<LayoutElement>& b) {
    b.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    b.Field("minWidth", &LayoutElement::minWidth);
    b.Field("minHeight", &LayoutElement::minHeight);
    b.Field("preferredWidth", &LayoutElement::preferredWidth);
    b.Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace hw

#pragma once
// LayoutElement: overrides the size a layout group gives its object, or
// takes it out of the layout (ignoreLayout). Negative sizes mean "not set".

#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;

class LayoutElement : public Component {
public:
    static void Bind(TypeBuilder<LayoutElement>& b);

    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace hw

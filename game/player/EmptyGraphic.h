#pragma once
// EmptyGraphic: an invisible interface graphic that still takes touches.

#include "platform/ui/Graphic.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class EmptyGraphic : public hw::Graphic {
public:
    using Super = hw::Graphic;

    void Populate(hw::UIDrawList& out) const override;

    static void Bind(hw::TypeBuilder<EmptyGraphic>& b);
};

}  // namespace Hestrel

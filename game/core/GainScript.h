#pragma once
// GainScript: what a money bag is worth. Only the amount is read; it is always credited as
// money.

#include "platform/objects/Component.h"

#include "game/core/CollactableType.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class GainScript : public hw::Component {
public:
    CollactableType type = CollactableType::Money;
    int amount = 0;

    static void Bind(hw::TypeBuilder<GainScript>& b);
};

}  // namespace Hestrel

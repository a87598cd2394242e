#pragma once
// ItemToMaintainScript: a press-and-hold maintenance item; each 0.25 s step lowers its ring
// by 1 / durationForMaintain.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class ItemToMaintainScript : public hw::Component {
public:
    float durationForMaintain = 0;

    static void Bind(hw::TypeBuilder<ItemToMaintainScript>& b);
};

}  // namespace Hestrel

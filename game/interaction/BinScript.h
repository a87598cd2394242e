#pragma once
// BinScript: the fill stages shown inside a bin, two per array at least.

#include <vector>

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class BinScript : public hw::Component {
public:
    std::vector<hw::Ref<hw::SceneObject>> trashBags;
    std::vector<hw::Ref<hw::SceneObject>> Boxes;

    static void Bind(hw::TypeBuilder<BinScript>& b);
};

}  // namespace Hestrel

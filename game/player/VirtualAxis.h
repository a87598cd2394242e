#pragma once
// VirtualAxis: a named axis value, set and read freely.

#include <string>

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

struct VirtualAxis {
    VirtualAxis() = default;
    explicit VirtualAxis(std::string name);

    std::string Name;
    float Value = 0;

    static void Bind(hw::TypeBuilder<VirtualAxis>& b);
};

}  // namespace Hestrel

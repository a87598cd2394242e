/*
 * A name moved in at construction and a value, both registered with the TypeBuilder under their
 * own names.
 */
#include "game/player/VirtualAxis.h"

#include <string>
#include <utility>

#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

VirtualAxis::VirtualAxis(std::string name) : Name(std::move(name)) {}

void VirtualAxis::Bind(hw::TypeBuilder<VirtualAxis>& b) {
    b.Field("Name", &VirtualAxis::Name);
    b.Field("Value", &VirtualAxis::Value);
}

}  // namespace Hestrel

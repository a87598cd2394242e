#include "game/player/VirtualButton.h"

#include <string>
#include <utility>

#include "platform/reflect/TypeBuilder.h"

namespace Hestrel {

VirtualButton::VirtualButton(std::string name) : Name(std::move(name)) {}

void VirtualButton::Bind(hw::TypeBuilder<VirtualButton>& b) {
    b.Field("Name", &VirtualButton::Name);
    b.Field("IsPressed", &VirtualButton::IsPressed);
    b.Field("_lastPressedFrame", &VirtualButton::_lastPressedFrame);
    b.Field("_lastReleasedFrame", &VirtualButton::_lastReleasedFrame);
}

}  // namespace Hestrel

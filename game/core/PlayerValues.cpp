/*
 * Exposes the record's four fields by name; AdvancedGameManager in turn binds a whole PlayerValues
 * as one field.
 */
#include "game/core/PlayerValues.h"

#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

void PlayerValues::Bind(hw::TypeBuilder<PlayerValues>& b) {
    b.Field("Health", &PlayerValues::Health);
    b.Field("Money", &PlayerValues::Money);
    b.Field("Experience", &PlayerValues::Experience);
    b.Field("Name", &PlayerValues::Name);
}

}  // namespace Hestrel

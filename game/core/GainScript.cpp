/*
 * Exposes the type and amount fields by name through the type builder.
 */
#include "game/core/GainScript.h"

#include "platform/objects/TypeBuilder.h"

namespace Hestrel {

void GainScript::Bind(hw::TypeBuilder<GainScript>& b) {
    b.Field("type", &GainScript::type);
    b.Field("amount", &GainScript::amount);
}

}  // namespace Hestrel

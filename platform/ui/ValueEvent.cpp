/*
 * Looks up an event entry's method in the type registry; an unknown component or method counts as
 * taking no argument.
 */
#include "platform/ui/ValueEvent.h"

#include "platform/objects/TypeRegistry.h"

namespace hw::detail {

bool EntryTakesArgument(const EventEntry& entry) {
    const TypeInfo* type = TypeRegistry::Find(entry.component);
    if (!type) return false;
    const MethodInfo* m = type->FindMethod(entry.method);
    return m && m->arg.kind != ValueKind::None;
}

}  // namespace hw::detail

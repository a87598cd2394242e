/*
 * Calls component methods through their registered MethodInfo. The overload taking a name looks it
 * up on the component's registered type and passes the result to the other, which checks the
 * argument, makes the call and reports a mismatch.
 */
#include "platform/objects/MethodCall.h"

#include "platform/log/Debug.h"
#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeInfo.h"

namespace hw {

bool CallMethod(Component& target, const std::string& method, const Value& argument,
                Value* result) {
    const MethodInfo* m = target.GetType().FindMethod(method);
    if (!m) {
        Debug::LogError(target.GetType().name + " on '" + target.name() +
                        "' has no method named '" + method + "'");
        return false;
    }
    return CallMethod(target, *m, argument, result);
}

bool CallMethod(Component& target, const MethodInfo& method, const Value& argument, Value* result) {
    // Checked before the call, so a surplus argument is reported and not dropped.
    if (method.arg.kind == ValueKind::None && !argument.IsNone()) {
        Debug::LogError(target.GetType().name + "." + method.name + " takes no argument, got " +
                        argument.ToString());
        return false;
    }
    // The return value lands in a local first, so the caller's result is written only on success.
    Value out;
    if (!method.call(static_cast<Component*>(&target), argument, out)) {
        Debug::LogError(target.GetType().name + "." + method.name + " takes a " +
                        method.arg.Describe() + ", got " + argument.ToString());
        return false;
    }
    if (result) *result = std::move(out);
    return true;
}

}  // namespace hw

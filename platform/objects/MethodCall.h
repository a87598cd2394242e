#pragma once

#include <string>

#include "platform/objects/Value.h"

namespace hw {

class Component;
struct MethodInfo;

// Calls a registered method of the component by name. An unknown name or an
// argument of the wrong kind logs an error and returns false; nothing is called.
bool CallMethod(Component& target, const std::string& method, const Value& argument = {},
                Value* result = nullptr);
bool CallMethod(Component& target, const MethodInfo& method, const Value& argument,
                Value* result = nullptr);

}  // namespace hw

#pragma once
// A value written as a scene file writes it ("3", "[1, 2, 3]", "\"Hall/Lamp\""), read
// into what a field of `desc` takes, with the scene loader's own checks. The console
// reads the values of its set, call and expect commands so.

#include <functional>
#include <string>

#include "platform/objects/TypeInfo.h"
#include "platform/objects/Value.h"

namespace hw {

// Resolves a reference: `path` names an object (by id or path); `component`
// is the component type written beside it, or null. Sets `out` or `error`.
using RefResolver = std::function<bool(const std::string& path, const TypeInfo* component,
                                       const TypeDesc& desc, ObjectLink& out, std::string& error)>;

// False with the first fault in `error`. A null `resolve` refuses references.
bool ReadValueText(const std::string& text, const TypeDesc& desc, const RefResolver& resolve,
                   Value& out, std::string& error);

}  // namespace hw

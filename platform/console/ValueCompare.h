#pragma once
// The comparisons of `expect`: numbers compare as numbers (floats within a
// small tolerance for == and !=), vectors, rotations and colours component by
// component within that tolerance, text and the rest exactly. < <= > >= take
// numbers or text only.

#include <string>

#include "platform/objects/Value.h"

namespace hw {

// False (with `error`) when the operator cannot apply to these values.
bool CompareValues(const Value& actual, const std::string& op, const Value& expected, bool& result,
                   std::string& error);

}  // namespace hw

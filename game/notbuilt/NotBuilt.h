#pragma once
// The bodies of operations that are not built yet live in this folder, one file per
// subsystem. Each logs the warning "not built yet" followed by a colon and its own
// Class::Operation, and does nothing else, so a grep for that text lists what is left.
// Building an operation moves its body into the class's own source.

#include "platform/log/Debug.h"

namespace game {

// Per-frame placeholders warn once, or they would bury the log.
inline void WarnOnce(bool& warned, const char* text) {
    if (warned) return;
    warned = true;
    hw::Debug::LogWarning(text);
}

}  // namespace game

// Placeholders of the interaction subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/interaction/BoxScript.h"
#include "game/notbuilt/NotBuilt.h"

// BoxScript

void Hestrel::BoxScript::Interact() {
    hw::Debug::LogWarning("not built yet: BoxScript::Interact");
}

void Hestrel::BoxScript::Start() {
    hw::Debug::LogWarning("not built yet: BoxScript::Start");
}

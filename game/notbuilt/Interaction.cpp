// Placeholders of the interaction subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/notbuilt/NotBuilt.h"

// DrawerScript

void Hestrel::DrawerScript::Interact() {
    hw::Debug::LogWarning("not built yet: DrawerScript::Interact");
}

void Hestrel::DrawerScript::Start() {
    hw::Debug::LogWarning("not built yet: DrawerScript::Start");
}

// CabinetScript

void Hestrel::CabinetScript::Open() {
    hw::Debug::LogWarning("not built yet: CabinetScript::Open");
}

void Hestrel::CabinetScript::Start() {
    hw::Debug::LogWarning("not built yet: CabinetScript::Start");
}

// BoxScript

void Hestrel::BoxScript::Interact() {
    hw::Debug::LogWarning("not built yet: BoxScript::Interact");
}

void Hestrel::BoxScript::Start() {
    hw::Debug::LogWarning("not built yet: BoxScript::Start");
}

// Placeholders of the interaction subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/interaction/ItemScript.h"
#include "game/notbuilt/NotBuilt.h"

// ItemScript

void Hestrel::ItemScript::Interact() {
    hw::Debug::LogWarning("not built yet: ItemScript::Interact");
}

void Hestrel::ItemScript::UpdateSprite() {
    hw::Debug::LogWarning("not built yet: ItemScript::UpdateSprite");
}

void Hestrel::ItemScript::DeactivateCollidersAndRigidbody() {
    hw::Debug::LogWarning("not built yet: ItemScript::DeactivateCollidersAndRigidbody");
}

void Hestrel::ItemScript::ActivateCollidersAndRigidbody() {
    hw::Debug::LogWarning("not built yet: ItemScript::ActivateCollidersAndRigidbody");
}

void Hestrel::ItemScript::OnDestroy() {
    hw::Debug::LogWarning("not built yet: ItemScript::OnDestroy");
}

void Hestrel::ItemScript::OnTriggerEnter(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: ItemScript::OnTriggerEnter");
}

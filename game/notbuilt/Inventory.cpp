// Placeholders of the inventory subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/inventory/EquipmentScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ObjectPlacing.h"
#include "game/inventory/PhysicalEquipmentDetails.h"
#include "game/notbuilt/NotBuilt.h"

// PhysicalEquipmentDetails

void PhysicalEquipmentDetails::Fix() {
    hw::Debug::LogWarning("not built yet: PhysicalEquipmentDetails::Fix");
}

void PhysicalEquipmentDetails::UseTheEquipment() {
    hw::Debug::LogWarning("not built yet: PhysicalEquipmentDetails::UseTheEquipment");
}

void PhysicalEquipmentDetails::LoadProfile() {
    hw::Debug::LogWarning("not built yet: PhysicalEquipmentDetails::LoadProfile");
}

// EquipmentScript

void EquipmentScript::Interact() {
    // Does not pass the slot on to InventoryManager's Buy or Use.
    hw::Debug::LogWarning("not built yet: EquipmentScript::Interact");
}

// The details are not stored, so the slot shows and holds whatever it had before the call.
void EquipmentScript::AssignDetails(PhysicalEquipmentDetails* /*details*/) {
    hw::Debug::LogWarning("not built yet: EquipmentScript::AssignDetails");
}

void EquipmentScript::Activate() {
    hw::Debug::LogWarning("not built yet: EquipmentScript::Activate");
}

void EquipmentScript::DecreaseItFromInventory() {
    // Leaves the storage count as it is, so calling it more than once cannot drive the count below
    // zero.
    hw::Debug::LogWarning("not built yet: EquipmentScript::DecreaseItFromInventory");
}

void EquipmentScript::OnEnable() {
    hw::Debug::LogWarning("not built yet: EquipmentScript::OnEnable");
}

// InventoryManager

void InventoryManager::LoadAllObjects() {
    // Touches neither Inventories nor CurrentEquipmentList, so both keep their contents, empty or
    // not.
    hw::Debug::LogWarning("not built yet: InventoryManager::LoadAllObjects");
}

void InventoryManager::LoadMyInventory() {
    hw::Debug::LogWarning("not built yet: InventoryManager::LoadMyInventory");
}

// The slot pointer is never dereferenced, so null is accepted here; no price is taken and no count
// goes up.
void InventoryManager::Buy(EquipmentScript* /*equipment*/) {
    hw::Debug::LogWarning("not built yet: InventoryManager::Buy");
}

// The name is not looked up, so an unknown or empty one makes no difference.
void InventoryManager::Recover(std::string /*name*/) {
    hw::Debug::LogWarning("not built yet: InventoryManager::Recover");
}

void InventoryManager::Use(EquipmentScript* /*equipment*/) {
    // CreatedObject stays as it was, so no hologram appears and placing mode does not begin.
    hw::Debug::LogWarning("not built yet: InventoryManager::Use");
}

void InventoryManager::MyUse(hw::SceneObject* /*ObjectToPlace*/, EquipmentScript* /*equipment*/) {
    hw::Debug::LogWarning("not built yet: InventoryManager::MyUse");
}

void InventoryManager::MoveGrabbedItem(PhysicalEquipmentDetails* /*myequipmentDetails*/) {
    // The piece stays where it is, and its saved record is left alone.
    hw::Debug::LogWarning("not built yet: InventoryManager::MoveGrabbedItem");
}

void InventoryManager::CancelLocating() {
    // Does not look at CreatedObject, so it can be called with or without a hologram out.
    hw::Debug::LogWarning("not built yet: InventoryManager::CancelLocating");
}

void InventoryManager::SavetoSystem(hw::SceneObject* /*newOne*/, EquipmentScript* /*equipment*/) {
    // Writes no PlayerPrefs keys: a piece passed in gets no record number and no saved pose.
    hw::Debug::LogWarning("not built yet: InventoryManager::SavetoSystem");
}

void InventoryManager::RemovefromSystem(hw::Transform* /*oldOne*/, std::string /*name*/) {
    // Deletes no record, so whatever was saved under the name remains.
    hw::Debug::LogWarning("not built yet: InventoryManager::RemovefromSystem");
}

void InventoryManager::LoadBuiltObjects() {
    hw::Debug::LogWarning("not built yet: InventoryManager::LoadBuiltObjects");
}

void InventoryManager::Awake() {
    // Does not assign Instance; PhysicalEquipmentDetails::Fix tests it for null before use, and
    // other readers should do likewise.
    hw::Debug::LogWarning("not built yet: InventoryManager::Awake");
}

void InventoryManager::Start() {
    // Calls none of the Load methods, so their warnings come only from other callers.
    hw::Debug::LogWarning("not built yet: InventoryManager::Start");
}

void InventoryManager::Update() {
    // The flag belongs to this function alone: warning here does not silence the once-only
    // warnings of the ObjectPlacing methods below.
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: InventoryManager::Update");
}

// ObjectPlacing

void ObjectPlacing::MakeRed() {
    hw::Debug::LogWarning("not built yet: ObjectPlacing::MakeRed");
}

void ObjectPlacing::Start() {
    hw::Debug::LogWarning("not built yet: ObjectPlacing::Start");
}

void ObjectPlacing::Update() {
    // One flag for all holograms, so a second one placed in the same run adds no line.
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: ObjectPlacing::Update");
}

void ObjectPlacing::OnTriggerEnter(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: ObjectPlacing::OnTriggerEnter");
}

void ObjectPlacing::OnTriggerStay(hw::Collider* /*other*/) {
    // Stay callbacks repeat while a contact lasts, so this one is guarded, whereas enter and exit
    // log each time.
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: ObjectPlacing::OnTriggerStay");
}

void ObjectPlacing::OnTriggerExit(hw::Collider* /*other*/) {
    hw::Debug::LogWarning("not built yet: ObjectPlacing::OnTriggerExit");
}

void ObjectPlacing::OnDisable() {
    hw::Debug::LogWarning("not built yet: ObjectPlacing::OnDisable");
}

void ObjectPlacing::OnDestroy() {
    hw::Debug::LogWarning("not built yet: ObjectPlacing::OnDestroy");
}

// Placeholders of the player subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/player/BasicRigidBodyPush.h"
#include "game/player/CameraScript.h"
#include "game/player/EmptyGraphic.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/InputHandler.h"
#include "game/player/MechanicSelectionManager.h"
#include "game/player/Minimap.h"
#include "game/player/ShakableObject.h"
#include "game/player/TargetPointer.h"
#include "game/player/VirtualButton.h"

// FirstPersonController

void Hestrel::FirstPersonController::Jump() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::Jump");
}

void Hestrel::FirstPersonController::Attack() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::Attack");
}

void Hestrel::FirstPersonController::FireRayCast() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::FireRayCast");
}

void Hestrel::FirstPersonController::Awake() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::Awake");
}

void Hestrel::FirstPersonController::Start() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::Start");
}

void Hestrel::FirstPersonController::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: FirstPersonController::Update");
}

void Hestrel::FirstPersonController::LateUpdate() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: FirstPersonController::LateUpdate");
}

void Hestrel::FirstPersonController::JumpAndGravity() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::JumpAndGravity");
}

void Hestrel::FirstPersonController::GroundedCheck() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::GroundedCheck");
}

void Hestrel::FirstPersonController::Move() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::Move");
}

void Hestrel::FirstPersonController::RotationUpdate() {
    hw::Debug::LogWarning("not built yet: FirstPersonController::RotationUpdate");
}

// BasicRigidBodyPush

void Hestrel::BasicRigidBodyPush::OnControllerColliderHit(
    const hw::ControllerColliderHit& /*hit*/) {
    hw::Debug::LogWarning("not built yet: BasicRigidBodyPush::OnControllerColliderHit");
}

// HeroPlayerScript

void Hestrel::HeroPlayerScript::IncreaseStamina() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::IncreaseStamina");
}

void Hestrel::HeroPlayerScript::GetDamage(int /*Damage*/) {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::GetDamage");
}

void Hestrel::HeroPlayerScript::Heal() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::Heal");
}

void Hestrel::HeroPlayerScript::Rest() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::Rest");
}

void Hestrel::HeroPlayerScript::Grab_Key(int /*ID*/) {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::Grab_Key");
}

int Hestrel::HeroPlayerScript::GetCurrentKey() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::GetCurrentKey");
    return {};
}

void Hestrel::HeroPlayerScript::SetHeroBusy(bool /*b*/) {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::SetHeroBusy");
}

bool Hestrel::HeroPlayerScript::GetHeroBusy() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::GetHeroBusy");
    return {};
}

void Hestrel::HeroPlayerScript::ActivatePlayer() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::ActivatePlayer");
}

void Hestrel::HeroPlayerScript::ActivatePlayerInputs() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::ActivatePlayerInputs");
}

void Hestrel::HeroPlayerScript::DeactivatePlayer() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::DeactivatePlayer");
}

void Hestrel::HeroPlayerScript::ChangeTag(bool /*hide*/) {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::ChangeTag");
}

void Hestrel::HeroPlayerScript::RemovingBox() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::RemovingBox");
}

void Hestrel::HeroPlayerScript::GrabTheItemBackToInventory(
    PhysicalEquipmentDetails* /*itemDetail*/) {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::GrabTheItemBackToInventory");
}

void Hestrel::HeroPlayerScript::Awake() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::Awake");
}

void Hestrel::HeroPlayerScript::Start() {
    hw::Debug::LogWarning("not built yet: HeroPlayerScript::Start");
}

void Hestrel::HeroPlayerScript::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: HeroPlayerScript::Update");
}

// FPSHandRotator

void Hestrel::FPSHandRotator::Switch_Hand(Hand_Type /*hand_Type*/) {
    hw::Debug::LogWarning("not built yet: FPSHandRotator::Switch_Hand");
}

hw::Routine Hestrel::FPSHandRotator::Switch_Hand_InTime(Hand_Type /*hand_Type*/, float /*second*/) {
    hw::Debug::LogWarning("not built yet: FPSHandRotator::Switch_Hand_InTime");
    co_return;
}

void Hestrel::FPSHandRotator::AnimateHand(InteractionType /*type*/) {
    hw::Debug::LogWarning("not built yet: FPSHandRotator::AnimateHand");
}

void Hestrel::FPSHandRotator::Hide_HandParent() {
    hw::Debug::LogWarning("not built yet: FPSHandRotator::Hide_HandParent");
}

void Hestrel::FPSHandRotator::Show_HandParent() {
    hw::Debug::LogWarning("not built yet: FPSHandRotator::Show_HandParent");
}

void Hestrel::FPSHandRotator::Awake() {
    hw::Debug::LogWarning("not built yet: FPSHandRotator::Awake");
}

// MechanicSelectionManager

void MechanicSelectionManager::Toogle_Panel_MechanicSelection(std::optional<bool> /*Forceclose*/) {
    hw::Debug::LogWarning(
        "not built yet: MechanicSelectionManager::Toogle_Panel_MechanicSelection");
}

void MechanicSelectionManager::Click_Select_Mechanic(int /*i*/) {
    hw::Debug::LogWarning("not built yet: MechanicSelectionManager::Click_Select_Mechanic");
}

void MechanicSelectionManager::Awake() {
    hw::Debug::LogWarning("not built yet: MechanicSelectionManager::Awake");
}

// InputHandler

void InputHandler::SetClickability(bool /*state*/) {
    hw::Debug::LogWarning("not built yet: InputHandler::SetClickability");
}

void InputHandler::Awake() {
    hw::Debug::LogWarning("not built yet: InputHandler::Awake");
}

void InputHandler::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: InputHandler::Update");
}

// VirtualButton

void Hestrel::VirtualButton::Press() {
    hw::Debug::LogWarning("not built yet: VirtualButton::Press");
}

void Hestrel::VirtualButton::Release() {
    hw::Debug::LogWarning("not built yet: VirtualButton::Release");
}

bool Hestrel::VirtualButton::GetButton() const {
    hw::Debug::LogWarning("not built yet: VirtualButton::GetButton");
    return {};
}

bool Hestrel::VirtualButton::GetButtonDown() const {
    hw::Debug::LogWarning("not built yet: VirtualButton::GetButtonDown");
    return {};
}

bool Hestrel::VirtualButton::GetButtonUp() const {
    hw::Debug::LogWarning("not built yet: VirtualButton::GetButtonUp");
    return {};
}

// EmptyGraphic

void Hestrel::EmptyGraphic::Populate(hw::UIDrawList& /*out*/) const {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: EmptyGraphic::Populate");
}

// CameraScript

void Hestrel::CameraScript::ReAssign() {
    hw::Debug::LogWarning("not built yet: CameraScript::ReAssign");
}

void Hestrel::CameraScript::shakeCamera() {
    hw::Debug::LogWarning("not built yet: CameraScript::shakeCamera");
}

void Hestrel::CameraScript::Awake() {
    hw::Debug::LogWarning("not built yet: CameraScript::Awake");
}

void Hestrel::CameraScript::Start() {
    hw::Debug::LogWarning("not built yet: CameraScript::Start");
}

void Hestrel::CameraScript::LateUpdate() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: CameraScript::LateUpdate");
}

// Minimap

void Hestrel::Minimap::Click_ZoomIn() {
    hw::Debug::LogWarning("not built yet: Minimap::Click_ZoomIn");
}

void Hestrel::Minimap::Click_ZoomOut() {
    hw::Debug::LogWarning("not built yet: Minimap::Click_ZoomOut");
}

void Hestrel::Minimap::LateUpdate() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: Minimap::LateUpdate");
}

// TargetPointer

void Hestrel::TargetPointer::Awake() {
    hw::Debug::LogWarning("not built yet: TargetPointer::Awake");
}

void Hestrel::TargetPointer::Start() {
    hw::Debug::LogWarning("not built yet: TargetPointer::Start");
}

void Hestrel::TargetPointer::OnGUI() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: TargetPointer::OnGUI");
}

// ShakableObject

void Hestrel::ShakableObject::Shake() {
    hw::Debug::LogWarning("not built yet: ShakableObject::Shake");
}

void Hestrel::ShakableObject::Awake() {
    hw::Debug::LogWarning("not built yet: ShakableObject::Awake");
}

void Hestrel::ShakableObject::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: ShakableObject::Update");
}

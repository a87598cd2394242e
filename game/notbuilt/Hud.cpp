// Placeholders of the hud subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/hud/BarFiller.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/Message.h"
#include "game/hud/NoteScript.h"
#include "game/hud/PanelInventoryTabsSelector.h"
#include "game/hud/SpriteFader.h"
#include "game/hud/UiRotate.h"
#include "game/notbuilt/NotBuilt.h"

// GameCanvas

void Hestrel::GameCanvas::UpdateStatus() {
    hw::Debug::LogWarning("not built yet: GameCanvas::UpdateStatus");
}

void Hestrel::GameCanvas::UpdateHealth() {
    hw::Debug::LogWarning("not built yet: GameCanvas::UpdateHealth");
}

void Hestrel::GameCanvas::UpdateStamina() {
    hw::Debug::LogWarning("not built yet: GameCanvas::UpdateStamina");
}

void Hestrel::GameCanvas::Show_Warning(ItemScript* /*item*/, std::string /*message*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_Warning");
}

void Hestrel::GameCanvas::Hide_Warning() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_Warning");
}

void Hestrel::GameCanvas::Show_WarningShort(std::string /*message*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_WarningShort");
}

void Hestrel::GameCanvas::ShowHint(std::string /*text*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::ShowHint");
}

void Hestrel::GameCanvas::Show_GrabbingHint() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_GrabbingHint");
}

void Hestrel::GameCanvas::Show_RepareHint() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_RepareHint");
}

void Hestrel::GameCanvas::Hide_GrabbingHint() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_GrabbingHint");
}

void Hestrel::GameCanvas::Hide_RepareHint() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_RepareHint");
}

void Hestrel::GameCanvas::Show_Warning_Not(std::string /*textID*/, bool /*isPositive*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_Warning_Not");
}

void Hestrel::GameCanvas::Hide_Warning_Not() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_Warning_Not");
}

void Hestrel::GameCanvas::Show_SpendGet(int /*amount*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_SpendGet");
}

void Hestrel::GameCanvas::Show_Blood_Effect() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_Blood_Effect");
}

void Hestrel::GameCanvas::Blink() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Blink");
}

void Hestrel::GameCanvas::Show_GameUI() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_GameUI");
}

void Hestrel::GameCanvas::Hide_GameUI() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_GameUI");
}

void Hestrel::GameCanvas::Show_Inventory() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_Inventory");
}

void Hestrel::GameCanvas::Hide_Inventory() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_Inventory");
}

void Hestrel::GameCanvas::Show_Panel_SellerShop() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_Panel_SellerShop");
}

void Hestrel::GameCanvas::Hide_Panel_SellerShop() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_Panel_SellerShop");
}

void Hestrel::GameCanvas::Show_Note(std::string /*text*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_Note");
}

void Hestrel::GameCanvas::Hide_Note() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Hide_Note");
}

void Hestrel::GameCanvas::Click_ShowNote() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_ShowNote");
}

void Hestrel::GameCanvas::Click_Pause() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_Pause");
}

void Hestrel::GameCanvas::Click_Continue() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_Continue");
}

void Hestrel::GameCanvas::Click_Settings() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_Settings");
}

void Hestrel::GameCanvas::Click_Close_Settings() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_Close_Settings");
}

void Hestrel::GameCanvas::Click_BacktoMenu() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_BacktoMenu");
}

void Hestrel::GameCanvas::Click_Restart() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Click_Restart");
}

void Hestrel::GameCanvas::Show_GameOverPanel() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Show_GameOverPanel");
}

hw::Routine Hestrel::GameCanvas::ShowNoteNow(std::string /*text*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::ShowNoteNow");
    co_return;
}

void Hestrel::GameCanvas::Awake() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Awake");
}

void Hestrel::GameCanvas::Start() {
    hw::Debug::LogWarning("not built yet: GameCanvas::Start");
}

void Hestrel::GameCanvas::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: GameCanvas::Update");
}

void Hestrel::GameCanvas::ShowWarningPanel(std::string /*text*/, bool /*isPositive*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::ShowWarningPanel");
}

hw::Routine Hestrel::GameCanvas::ShowHintInTime(std::string /*text*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::ShowHintInTime");
    co_return;
}

hw::Routine Hestrel::GameCanvas::CloseWarningNot() {
    hw::Debug::LogWarning("not built yet: GameCanvas::CloseWarningNot");
    co_return;
}

hw::Routine Hestrel::GameCanvas::HideEffect() {
    hw::Debug::LogWarning("not built yet: GameCanvas::HideEffect");
    co_return;
}

hw::Routine Hestrel::GameCanvas::WaitAndShowGameOver(float /*time*/) {
    hw::Debug::LogWarning("not built yet: GameCanvas::WaitAndShowGameOver");
    co_return;
}

// NoteScript

void NoteScript::Read() {
    hw::Debug::LogWarning("not built yet: NoteScript::Read");
}

void NoteScript::Unread() {
    hw::Debug::LogWarning("not built yet: NoteScript::Unread");
}

// Message

void Message::OnEnable() {
    hw::Debug::LogWarning("not built yet: Message::OnEnable");
}

// BarFiller

void BarFiller::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: BarFiller::Update");
}

// SpriteFader

void SpriteFader::Start() {
    hw::Debug::LogWarning("not built yet: SpriteFader::Start");
}

// UiRotate

void UiRotate::Update() {
    static bool warned = false;
    game::WarnOnce(warned, "not built yet: UiRotate::Update");
}

// PanelInventoryTabsSelector

void PanelInventoryTabsSelector::Select(int /*index*/) {
    hw::Debug::LogWarning("not built yet: PanelInventoryTabsSelector::Select");
}

// Placeholders of the hud subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/hud/BarFiller.h"
#include "game/hud/Message.h"
#include "game/hud/NoteScript.h"
#include "game/hud/PanelInventoryTabsSelector.h"
#include "game/hud/SpriteFader.h"
#include "game/hud/UiRotate.h"
#include "game/notbuilt/NotBuilt.h"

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

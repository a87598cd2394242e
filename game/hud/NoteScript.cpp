#include "game/hud/NoteScript.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"

void NoteScript::Bind(hw::TypeBuilder<NoteScript>& b) {
    b.Field("noteText", &NoteScript::noteText);
    b.Field("isReading", &NoteScript::isReading);
    b.Field("meshRenderer", &NoteScript::meshRenderer).Required();
    b.Method("Read", &NoteScript::Read);
    b.Method("Unread", &NoteScript::Unread);
    b.Singleton<Hestrel::AdvancedGameManager>();
    b.Singleton<Hestrel::GameCanvas>();
}

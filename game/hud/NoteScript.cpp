/*
 * Moves a note's text from the world to the HUD. Read switches the game mode, hides the note and
 * leaves itself with the canvas as CurrentNote; Unread destroys the whole object.
 */
#include "game/hud/NoteScript.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"

#include "platform/objects/TypeBuilder.h"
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

void NoteScript::Read() {
    // A repeated call does nothing, and the flag is never cleared here because Unread ends the
    // note.
    if (isReading) return;
    if (auto* manager = Hestrel::AdvancedGameManager::Instance.Get())
        manager->CurrentMode = Hestrel::Mode::ReadingNote;
    isReading = true;
    // Only the mesh and collider go off: the object stays alive, since the canvas still refers to
    // it.
    if (auto* mesh = meshRenderer.Get()) mesh->SetEnabled(false);
    if (auto* collider = gameObject()->GetComponent<hw::Collider>()) collider->SetEnabled(false);
    if (auto* canvas = Hestrel::GameCanvas::Instance.Get()) {
        canvas->Show_Note(noteText);
        canvas->CurrentNote = this;
        canvas->LastClickedArea = {};
    }
}

void NoteScript::Unread() {
    if (hw::World* world = gameObject()->world()) world->Destroy(gameObject());
}

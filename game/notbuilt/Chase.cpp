// Placeholders of the chase subsystem's operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/chase/BreakableObjectsManager.h"
#include "game/chase/BrokenItem.h"
#include "game/chase/GameMechanics.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/PlateTracker.h"
#include "game/chase/Puganay.h"
#include "game/chase/QuestManager.h"
#include "game/chase/SoundManager.h"
#include "game/chase/moveObstacle.h"
#include "game/notbuilt/NotBuilt.h"

// GrannyAI

void GrannyAI::OnPlateBreak(hw::Vector3 /*breakLocation*/) {
    // The break location is dropped, so Investigate has no target handed to it from here.
    hw::Debug::LogWarning("not built yet: GrannyAI::OnPlateBreak");
}

void GrannyAI::Awake() {
    hw::Debug::LogWarning("not built yet: GrannyAI::Awake");
}

void GrannyAI::Start() {
    hw::Debug::LogWarning("not built yet: GrannyAI::Start");
}

void GrannyAI::Update() {
    // A function-local static is shared by all GrannyAI objects: the first Update of any of them
    // warns, and the others stay silent for the rest of the run.
    static bool warned = false;
    // Update calls none of the behaviour methods below, so their warnings appear only when other
    // code calls them.
    game::WarnOnce(warned, "not built yet: GrannyAI::Update");
}

void GrannyAI::Investigate() {
    // Unlike Update this has no once-only guard; calling it every frame would log every frame.
    hw::Debug::LogWarning("not built yet: GrannyAI::Investigate");
}

void GrannyAI::StartChasing() {
    hw::Debug::LogWarning("not built yet: GrannyAI::StartChasing");
}

void GrannyAI::ChaseCat() {
    hw::Debug::LogWarning("not built yet: GrannyAI::ChaseCat");
}

void GrannyAI::AttackCat() {
    // Does not lead on to FadeToBlack.
    hw::Debug::LogWarning("not built yet: GrannyAI::AttackCat");
}

void GrannyAI::FadeToBlack() {
    hw::Debug::LogWarning("not built yet: GrannyAI::FadeToBlack");
}

void GrannyAI::Search() {
    hw::Debug::LogWarning("not built yet: GrannyAI::Search");
}

void GrannyAI::ReturnToWandering() {
    hw::Debug::LogWarning("not built yet: GrannyAI::ReturnToWandering");
}

void GrannyAI::Wander() {
    hw::Debug::LogWarning("not built yet: GrannyAI::Wander");
}

void GrannyAI::StartLookAround() {
    // Schedules no EndLookAround; each of the two runs only when called.
    hw::Debug::LogWarning("not built yet: GrannyAI::StartLookAround");
}

void GrannyAI::EndLookAround() {
    hw::Debug::LogWarning("not built yet: GrannyAI::EndLookAround");
}

void GrannyAI::PickNewWanderPoint() {
    // Leaves any current destination as it was.
    hw::Debug::LogWarning("not built yet: GrannyAI::PickNewWanderPoint");
}

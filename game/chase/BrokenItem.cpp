/*
 * Breaks a plate on a hard hit and restores the same object later. OnCollisionEnter leads to
 * BreakPlate, which tells the quest, Granny and the effects, throws out separate pieces and hides
 * the plate, then starts Reappear to undo the hiding. isBroken spans that whole time and blocks
 * further breaks. The plate's own object is never destroyed here, because Reappear runs on it.
 */
#include "game/chase/BrokenItem.h"

#include "platform/loader/Template.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include "game/chase/GameMechanics.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/QuestManager.h"
#include "game/chase/SoundManager.h"
#include "game/interaction/BoxScript.h"
#include "game/player/FirstPersonController.h"

void BrokenItem::Bind(hw::TypeBuilder<BrokenItem>& b) {
    b.Field("brokenPlateTemplate", &BrokenItem::brokenPlateTemplate);
    b.Field("explosionForce", &BrokenItem::explosionForce);
    b.Field("explosionRadius", &BrokenItem::explosionRadius);
    b.Field("breakForceThreshold", &BrokenItem::breakForceThreshold);
    b.Field("brokenPlateLifetime", &BrokenItem::brokenPlateLifetime);
    b.Field("objectLocation", &BrokenItem::objectLocation);
    b.Field("Collider", &BrokenItem::Collider);
    b.Method("BreakPlate", &BrokenItem::BreakPlate);
    b.Method("Swat", &BrokenItem::Swat);
    b.Singleton<QuestManager>();
    b.Singleton<GrannyAI>();
    b.Singleton<GameMechanics>();
    b.Singleton<SoundManager>();
}

void BrokenItem::Start() {
    // Replaces whatever the bound field held with this object's own collider, the one BreakPlate
    // switches off and Reappear switches on.
    Collider = GetComponent<hw::Collider>();
    startPosition = transform()->position();
}

// Only starts the cat's attack, and does nothing while the controller is disabled; the plate is
// not broken here.
void BrokenItem::Swat() {
    Hestrel::FirstPersonController* cat = Hestrel::FirstPersonController::Instance.Get();
    if (cat && cat->enabled()) cat->Attack();
}

void BrokenItem::OnCollisionEnter(const hw::Collision& collision) {
    // With the default threshold of 3, a relative speed of 2.9 is ignored and exactly 3 breaks the
    // plate.
    if (collision.relativeVelocity.magnitude() < breakForceThreshold) return;
    if (collision.gameObject) {
        if (auto* other = collision.gameObject->GetComponent<BrokenItem>()) other->BreakPlate();
    }
    BreakPlate();
}

void BrokenItem::BreakPlate() {
    // Both plates of a clash report it, and each breaks the other first: a plate that
    // is already in pieces must not count, call Granny or shatter a second time.
    if (isBroken) return;
    // Set before any other system is called, so a call that comes back to this plate returns at
    // once.
    isBroken = true;
    const hw::Vector3 position = transform()->position();
    const hw::Quaternion rotation = transform()->rotation();

    // Each of these systems is optional: a scene without one skips that effect and the plate still
    // breaks.
    if (auto* quests = QuestManager::Instance.Get()) quests->ObjectBroken(objectLocation);
    if (auto* granny = GrannyAI::Instance.Get()) granny->OnPlateBreak(position);
    if (auto* effects = GameMechanics::instance.Get())
        effects->PlayParticle(effects->dustPoof.Get(), position);

    // Stays null without a template. The error is logged, but the plate still vanishes and
    // reappears, just with no pieces.
    hw::SceneObject* pieces = nullptr;
    if (brokenPlateTemplate) pieces = hw::Instantiate(brokenPlateTemplate, position, rotation);
    else hw::Debug::LogError("BrokenItem on '" + gameObject()->name() + "' has no brokenPlateTemplate");

    if (auto* sounds = SoundManager::Instance.Get())
        sounds->PlayRandomSound(sounds->BreakSoundGlass, position);

    if (pieces) {
        // The blast is centred on the plate's own position, so the pieces are pushed outward from
        // where it stood.
        for (hw::Rigidbody* piece : pieces->GetComponentsInChildren<hw::Rigidbody>())
            piece->AddExplosionForce(explosionForce, position, explosionRadius);
    }

    if (auto* own = Collider.Get()) own->SetEnabled(false);
    // The piece's model may hang on children of its own.
    for (auto* renderer : gameObject()->GetComponentsInChildren<hw::MeshRenderer>()) renderer->SetEnabled(false);
    // With its collider off the plate would fall through the floor during the wait; a kinematic
    // body ignores gravity and stays put.
    if (auto* body = GetComponent<hw::Rigidbody>()) body->SetIsKinematic(true);

    // The pieces have their own lifetime, 3 s by default, so they are normally gone well before
    // the plate returns at 10 s.
    if (pieces) hw::Destroy(pieces, brokenPlateLifetime);
    StartRoutine(Reappear());
}

hw::Routine BrokenItem::Reappear() {
    co_await hw::WaitForSeconds{10};
    // The box component records where the plate first stood; without one, where this
    // plate stood on its first frame.
    const auto* box = GetComponent<Hestrel::BoxScript>();
    // Moved while still kinematic, hidden and without a collider, so the plate can't hit anything
    // on its way back.
    transform()->SetPosition(box ? box->initialPosition : startPosition);
    if (auto* body = GetComponent<hw::Rigidbody>()) body->SetIsKinematic(false);
    if (auto* own = Collider.Get()) own->SetEnabled(true);
    for (auto* renderer : gameObject()->GetComponentsInChildren<hw::MeshRenderer>(true)) renderer->SetEnabled(true);
    // Cleared last, once the plate is whole again; until then BreakPlate returns without effect.
    isBroken = false;
}

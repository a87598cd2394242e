/*
 * Lets a tapped object act through its ItemScript and remembers collected objects between loads.
 * Interact runs its checks and hands over to the ItemScript; CollectTrash saves the mark that
 * Start looks for on a later load.
 */
#include "game/store/InteractableItem.h"

#include "game/interaction/ItemScript.h"
#include "game/player/EnumName.h"
#include "game/player/FPSHandRotator.h"
#include "game/store/GameManager.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"

void InteractableItem::Bind(hw::TypeBuilder<InteractableItem>& b) {
    b.Field("CanInteract", &InteractableItem::CanInteract);
    b.Field("UniqueID", &InteractableItem::UniqueID);
    b.Field("ConfettiBlast", &InteractableItem::ConfettiBlast);
    b.Method("Interact", &InteractableItem::Interact);
    b.Method("CollectTrash", &InteractableItem::CollectTrash);
}

// The ID is the settings key as it stands, with no prefix, so it must differ from other keys and
// from other items' IDs: collecting one item would remove all that share its ID.
void InteractableItem::Start() {
    if (UniqueID.empty()) return;
    if (hw::PlayerPrefs::GetInt(UniqueID) == 1) gameObject()->world()->Destroy(gameObject());
}

void InteractableItem::Interact() {
    if (!CanInteract) return;
    auto* item = gameObject()->GetComponent<Hestrel::ItemScript>();
    if (!item) {
        hw::Debug::LogError("InteractableItem: " + gameObject()->name() + " has no ItemScript");
        return;
    }
    if (item->isInteracted) return;
    // A tap is held to the tool the item needs, as the key is.
    auto* hands = Hestrel::FPSHandRotator::Instance.Get();
    const Hestrel::Hand_Type needed = item->NeededHandType;
    // With no FPSHandRotator the tool check is skipped, as is the hand animation below.
    if (hands && needed != Hestrel::Hand_Type::Any && needed != hands->Current_HandType) {
        if (GameManager* manager = GameManager::Instance.Get())
            manager->ShowMessage(game::EnumName(needed) + " Needed!");
        return;
    }
    item->Interact();
    if (hands) hands->AnimateHand(item->interactionType);
}

// Leaves the object in place for now; Start destroys it on a later load. The confetti plays with
// or without an ID.
void InteractableItem::CollectTrash() {
    if (UniqueID.empty()) {
        hw::Debug::LogError("InteractableItem: " + gameObject()->name() +
                            " has no UniqueID to remember it by");
    } else {
        hw::PlayerPrefs::SetInt(UniqueID, 1);
        hw::PlayerPrefs::Save();
    }
    if (hw::ParticleSystem* confetti = ConfettiBlast.Get()) confetti->Play();
}

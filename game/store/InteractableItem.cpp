#include "game/store/InteractableItem.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"

void InteractableItem::Bind(hw::TypeBuilder<InteractableItem>& b) {
    b.Field("CanInteract", &InteractableItem::CanInteract);
    b.Field("UniqueID", &InteractableItem::UniqueID);
    b.Field("ConfettiBlast", &InteractableItem::ConfettiBlast);
    b.Method("Interact", &InteractableItem::Interact);
    b.Method("CollectTrash", &InteractableItem::CollectTrash);
}

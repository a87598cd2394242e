/*
 * Asks the type registry for each of the store's types in a single call, so a new store type needs
 * a line here as well as its own Bind.
 */
#include "game/store/StoreTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/store/AudioControls.h"
#include "game/store/CartItemInformation.h"
#include "game/store/ComputerScreen.h"
#include "game/store/GameManager.h"
#include "game/store/InteractableItem.h"
#include "game/store/InteractionButton.h"
#include "game/store/ItemButton.h"
#include "game/store/ItemButtonsCreator.h"

namespace game {

void RegisterStoreTypes() {
    hw::TypeRegistry::Get<GameManager>();
    hw::TypeRegistry::Get<InteractableItem>();
    hw::TypeRegistry::Get<InteractionButton>();
    // A plain record, not a component, but it has a Bind like the others.
    hw::TypeRegistry::Get<ItemButtonsCreator>();
    hw::TypeRegistry::Get<ComputerScreen>();
    hw::TypeRegistry::Get<ItemButton>();
    hw::TypeRegistry::Get<CartItemInformation>();
    hw::TypeRegistry::Get<AudioControls>();
}

}  // namespace game

/*
 * Registers the player's component types, and the one enum among them, with the type registry in a
 * single call.
 */
#include "game/player/PlayerTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/core/RegisterEnum.h"
#include "game/player/BasicRigidBodyPush.h"
#include "game/player/BoundAction.h"
#include "game/player/BoundKeyButton.h"
#include "game/player/CameraScript.h"
#include "game/player/EmptyGraphic.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/InputHandler.h"
#include "game/player/MapMarker.h"
#include "game/player/MechanicSelectionManager.h"
#include "game/player/Minimap.h"
#include "game/player/ShakableObject.h"
#include "game/player/TargetPointer.h"
#include "game/player/VirtualAxis.h"
#include "game/player/VirtualButton.h"

namespace game {

// The result of each Get is dropped, so the calls are made for their effect on the registry. A new
// player component needs its own line here, along with its header above, to be registered by this
// function.
void RegisterPlayerTypes() {
    hw::TypeRegistry::Get<Hestrel::FirstPersonController>();
    hw::TypeRegistry::Get<Hestrel::BasicRigidBodyPush>();
    hw::TypeRegistry::Get<Hestrel::HeroPlayerScript>();
    hw::TypeRegistry::Get<Hestrel::FPSHandRotator>();
    hw::TypeRegistry::Get<MechanicSelectionManager>();
    hw::TypeRegistry::Get<InputHandler>();
    hw::TypeRegistry::Get<Hestrel::VirtualAxis>();
    hw::TypeRegistry::Get<Hestrel::VirtualButton>();
    hw::TypeRegistry::Get<Hestrel::EmptyGraphic>();
    hw::TypeRegistry::Get<Hestrel::CameraScript>();
    hw::TypeRegistry::Get<Hestrel::Minimap>();
    hw::TypeRegistry::Get<Hestrel::MapMarker>();
    hw::TypeRegistry::Get<Hestrel::TargetPointer>();
    hw::TypeRegistry::Get<Hestrel::ShakableObject>();
    // An enum is registered through RegisterEnum with its table of names, not through Get. It
    // stands ahead of BoundKeyButton, so the names are already in place when that type is
    // registered.
    RegisterEnum<game::BoundAction>("BoundAction", kBoundActionNames);
    hw::TypeRegistry::Get<BoundKeyButton>();
}

}  // namespace game

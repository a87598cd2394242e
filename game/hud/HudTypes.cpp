/*
 * Asks the type registry for eleven hud component types in turn and drops the results, so the
 * calls matter only for their effect on the registry. Get takes the type itself, which is why each
 * component's header is included above; another component needs both an include and a call.
 */
#include "game/hud/HudTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/hud/AudioManager.h"
#include "game/hud/BarFiller.h"
#include "game/hud/ControlsHint.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/Message.h"
#include "game/hud/NoteScript.h"
#include "game/hud/PanelInventoryTabsSelector.h"
#include "game/hud/SellerScript.h"
#include "game/hud/SpeechManager.h"
#include "game/hud/SpriteFader.h"
#include "game/hud/UiRotate.h"

namespace game {

void RegisterHudTypes() {
    hw::TypeRegistry::Get<Hestrel::GameCanvas>();
    hw::TypeRegistry::Get<SpeechManager>();
    hw::TypeRegistry::Get<SellerScript>();
    hw::TypeRegistry::Get<NoteScript>();
    hw::TypeRegistry::Get<Message>();
    hw::TypeRegistry::Get<BarFiller>();
    hw::TypeRegistry::Get<SpriteFader>();
    hw::TypeRegistry::Get<UiRotate>();
    hw::TypeRegistry::Get<PanelInventoryTabsSelector>();
    hw::TypeRegistry::Get<Hestrel::AudioManager>();
    hw::TypeRegistry::Get<ControlsHint>();
}

}  // namespace game

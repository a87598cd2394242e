/*
 * Asks the type registry for each component class of the scenes, one after another, so that they
 * are registered by name. A new component needs its header included here and its own line in the
 * function; the two menu classes in Hestrel are written with their namespace.
 */
#include "game/scenes/ScenesTypes.h"

#include "platform/objects/TypeBuilder.h"

#include "game/scenes/DrawAndStopInputs.h"
#include "game/scenes/MainMenuCanvas.h"
#include "game/scenes/MainMenuManager.h"
#include "game/scenes/NavmeshPathDraw.h"
#include "game/scenes/SceneLoader.h"
#include "game/scenes/SettingsScript.h"
#include "game/scenes/SpriteFlip.h"
#include "game/scenes/TimelineManager.h"
#include "game/scenes/WindowCheck.h"

namespace game {

void RegisterScenesTypes() {
    hw::TypeRegistry::Get<SceneLoader>();
    hw::TypeRegistry::Get<TimelineManager>();
    hw::TypeRegistry::Get<MainMenuManager>();
    hw::TypeRegistry::Get<Hestrel::MainMenuCanvas>();
    hw::TypeRegistry::Get<Hestrel::SettingsScript>();
    hw::TypeRegistry::Get<WindowCheck>();
    hw::TypeRegistry::Get<NavmeshPathDraw>();
    hw::TypeRegistry::Get<DrawAndStopInputs>();
    hw::TypeRegistry::Get<SpriteFlip>();
}

}  // namespace game

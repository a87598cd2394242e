/*
 * Slides a drawer open and shut, with Interact choosing the direction from isOpened. Closing is
 * immediate, while opening passes a one-second limit and then the lock. Start puts the inner item
 * out of reach, and opening releases it through a delayed routine. Restore sets the same state
 * directly, without the wait, the sound or the key.
 */
#include "game/interaction/DrawerScript.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/log/Debug.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/interaction/ClipPose.h"
#include "game/interaction/InnerItem.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void DrawerScript::Bind(hw::TypeBuilder<DrawerScript>& b) {
    b.Field("isOpened", &DrawerScript::isOpened);
    b.Field("isLocked", &DrawerScript::isLocked);
    b.Field("KeyID_ToOpen", &DrawerScript::KeyID_ToOpen);
    b.Field("LastTimeTry", &DrawerScript::LastTimeTry);
    b.Field("itemInDrawer", &DrawerScript::itemInDrawer);
    b.Method("Interact", &DrawerScript::Interact);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<AudioManager>();
    b.Singleton<GameCanvas>();
}

// Restore must follow this, as Start switches the item's collider off even for a drawer marked
// open.
void DrawerScript::Start() { InnerItem::SetReachable(itemInDrawer, false); }

void DrawerScript::Restore(bool locked, bool opened) {
    isLocked = locked;
    if (opened == isOpened) return;
    isOpened = opened;
    // Each direction has its own clip, so either state is posed at the end of the matching clip.
    ClipPose::Show(gameObject()->GetComponent<hw::Animation>(), opened ? "DrawerOpen" : "DrawerClose");
    if (opened) InnerItem::SetReachable(itemInDrawer, true);
}

void DrawerScript::Interact() {
    AudioManager* audio = AudioManager::Instance.Get();
    auto* clips = gameObject()->GetComponent<hw::Animation>();
    if (!clips) hw::Debug::LogError("DrawerScript on '" + gameObject()->name() + "' has no clip player");
    // Closing comes before the time limit and leaves the stamp alone. A drawer opened at 10.0 can
    // be shut at 10.4, but opens again only after 11.0.
    if (isOpened) {
        isOpened = false;
        if (audio) audio->Play_Audio_Drawer_Open();
        if (clips) clips->Play("DrawerClose");
        return;
    }
    const float now = hw::Time::time();
    if (!(now > LastTimeTry + 1.0f)) return;
    // Stamped before the lock is tested, so a refused try also starts the second's wait and the
    // warning cannot repeat at every press.
    LastTimeTry = now;
    if (isLocked) {
        HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
        // The key in hand, or (as doors do) any key the hero has picked up.
        const bool inHand = hero && hero->GetCurrentKey() == KeyID_ToOpen;
        const bool grabbed = hero && std::find(hero->Keys_Grabbed.begin(), hero->Keys_Grabbed.end(),
                                               KeyID_ToOpen) != hero->Keys_Grabbed.end();
        if (!inHand && !grabbed) {
            if (audio) audio->Play_Door_TryOpen();
            if (auto* canvas = GameCanvas::Instance.Get()) canvas->Show_WarningShort("Locked! Find the key.");
            return;
        }
        // Unlocking falls through to the opening below, so one use with the right key does both.
        isLocked = false;
        if (audio) audio->Play_Door_UnLock();
    }
    isOpened = true;
    if (audio) audio->Play_Audio_Drawer_Open();
    if (clips) clips->Play("DrawerOpen");
    // Each opening starts this again; enabling a collider that is already on changes nothing.
    StartRoutine(InnerItem::ReleaseAfter(itemInDrawer, 1.0f));
}

}  // namespace Hestrel

/*
 * Runs a one-way opening: Start puts the item's collider out of reach, and the first Open plays
 * the sound and the clip and hands the item back a second later. Open and RestoreOpened share
 * isOpened, so whichever comes first makes later calls to either return at once.
 */
#include "game/interaction/CabinetScript.h"

#include "platform/animation/Animation.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

#include "game/hud/AudioManager.h"
#include "game/interaction/ClipPose.h"
#include "game/interaction/InnerItem.h"

namespace Hestrel {

void CabinetScript::Bind(hw::TypeBuilder<CabinetScript>& b) {
    b.Field("isOpened", &CabinetScript::isOpened);
    b.Field("itemInCabinet", &CabinetScript::itemInCabinet);
    b.Method("Open", &CabinetScript::Open);
    b.Singleton<AudioManager>();
}

// RestoreOpened has to come after this, since Start switches the item's collider off without
// looking at isOpened.
void CabinetScript::Start() { InnerItem::SetReachable(itemInCabinet, false); }

void CabinetScript::RestoreOpened() {
    if (isOpened) return;
    isOpened = true;
    ClipPose::Show(gameObject()->GetComponent<hw::Animation>(), "Open");
    if (auto* target = gameObject()->GetComponent<hw::SphereCollider>()) target->SetEnabled(false);
    InnerItem::SetReachable(itemInCabinet, true);
}

void CabinetScript::Open() {
    if (isOpened) return;
    isOpened = true;
    if (auto* audio = AudioManager::Instance.Get()) audio->Play_Audio_Cabinet_Open();
    if (auto* clips = gameObject()->GetComponent<hw::Animation>()) clips->Play("Open");
    if (auto* target = gameObject()->GetComponent<hw::SphereCollider>()) target->SetEnabled(false);
    StartRoutine(InnerItem::ReleaseAfter(itemInCabinet, 1.0f));
}

}  // namespace Hestrel

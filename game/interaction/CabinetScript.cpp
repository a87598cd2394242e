#include "game/interaction/CabinetScript.h"

#include "platform/animation/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/routine/Routine.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/hud/AudioManager.h"


namespace {

// The inner item stays out of reach of the hero's ray until the front has moved away.
void SetItemReachable(const hw::Ref<hw::SceneObject>& item, bool reachable) {
    if (!item) return;
    if (auto* collider = item->GetComponent<hw::Collider>()) collider->SetEnabled(reachable);
}

hw::Routine ReleaseItemAfter(hw::Ref<hw::SceneObject> item, float seconds) {
    co_await hw::WaitForSeconds{seconds};
    SetItemReachable(item, true);
}

}  // namespace

namespace Hestrel {

void CabinetScript::Bind(hw::TypeBuilder<CabinetScript>& b) {
    b.Field("isOpened", &CabinetScript::isOpened);
    b.Field("itemInCabinet", &CabinetScript::itemInCabinet);
    b.Method("Open", &CabinetScript::Open);
    b.Singleton<AudioManager>();
}

void CabinetScript::Start() { SetItemReachable(itemInCabinet, false); }

void CabinetScript::Open() {
    if (isOpened) return;
    isOpened = true;
    if (auto* audio = AudioManager::Instance.Get()) audio->Play_Audio_Cabinet_Open();
    if (auto* clips = gameObject()->GetComponent<hw::Animation>()) clips->Play("Open");
    if (auto* target = gameObject()->GetComponent<hw::SphereCollider>()) target->SetEnabled(false);
    StartRoutine(ReleaseItemAfter(itemInCabinet, 1.0f));
}

}  // namespace Hestrel

#pragma once
// What drawers and cabinets hold: the inner item stays out of reach of the
// hero's ray until the front has moved away.

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace Hestrel::InnerItem {

inline void SetReachable(const hw::Ref<hw::SceneObject>& item, bool reachable) {
    if (!item) return;
    if (auto* collider = item->GetComponent<hw::Collider>()) collider->SetEnabled(reachable);
}

inline hw::Routine ReleaseAfter(hw::Ref<hw::SceneObject> item, float seconds) {
    co_await hw::WaitForSeconds{seconds};
    SetReachable(item, true);
}

}  // namespace Hestrel::InnerItem

#include "game/player/InputHandler.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/touchcontrols/TouchButton.h"
#include "platform/touchcontrols/VirtualJoystick.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

#include "game/store/GameManager.h"
#include "game/store/InteractableItem.h"

void InputHandler::Bind(hw::TypeBuilder<InputHandler>& b) {
    b.Field("_radius", &InputHandler::_radius);
    b.Field("_mask", &InputHandler::_mask);
    b.Field("canClick", &InputHandler::canClick);
    b.Field("touchStartPos", &InputHandler::touchStartPos);
    b.Field("touchEndPos", &InputHandler::touchEndPos);
    b.Field("swipeThreshold", &InputHandler::swipeThreshold);
    b.Method("SetClickability", &InputHandler::SetClickability);
    b.Singleton<GameManager>();
}

namespace {

constexpr float kTapReach = 4;

// A finger that comes down on an on-screen button or stick is the control's, not a tap on
// the world behind it (the look pad is no control: a tap there is a tap on the scene).
bool OnControl(const hw::Component& self, hw::Vector2 at) {
    const hw::UISystem* ui = hw::UISystem::Of(self);
    const hw::Graphic* hit = ui ? ui->Raycast(at) : nullptr;
    for (hw::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        const hw::SceneObject* o = t->gameObject();
        if (o->GetComponent<hw::Selectable>() || o->GetComponent<hw::TouchButton>() ||
            o->GetComponent<hw::VirtualJoystick>())
            return true;
    }
    return false;
}

}  // namespace

// The first handler keeps its place; returning early leaves Instance pointing at it.
void InputHandler::Awake() {
    InputHandler* current = Instance.Get();
    if (current && current != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    Instance = this;
}

void InputHandler::SetClickability(bool state) { canClick = state; }

void InputHandler::Update() {
    if (hw::Input::touchCount() == 0) return;
    // Only the first finger is watched; others neither tap nor disturb it.
    const hw::Touch touch = hw::Input::GetTouch(0);
    if (touch.phase == hw::TouchPhase::Began) {
        touchStartPos = touch.position;
        startedOnControl = OnControl(*this, touch.position);
    }
    if (touch.phase == hw::TouchPhase::Ended) {
        touchEndPos = touch.position;
        if ((touchEndPos - touchStartPos).magnitude() < swipeThreshold && !startedOnControl) HandleTap();
    }
}

void InputHandler::HandleTap() {
    hw::Camera* camera = hw::Camera::main();
    if (!camera) {
        hw::Debug::LogError("InputHandler: no main camera to aim a tap from");
        return;
    }
    const hw::Ray ray = camera->ScreenPointToRay(hw::Input::mousePosition());
    std::vector<hw::RaycastHit> hits = hw::Physics::SphereCastAll(ray, _radius, kTapReach, _mask);
    if (hits.empty()) return;
    // Of two things equally near (the two leaves of a double door, where they meet), the one
    // the crosshair rests on is meant.
    auto aimed = [](const hw::RaycastHit& h) {
        const auto* item = h.collider ? h.collider->gameObject()->GetComponent<InteractableItem>() : nullptr;
        return item && item->CanInteract;
    };
    std::stable_sort(hits.begin(), hits.end(),
                     [&aimed](const hw::RaycastHit& a, const hw::RaycastHit& b) {
                         if (a.distance != b.distance) return a.distance < b.distance;
                         return aimed(a) && !aimed(b);
                     });
    hw::Collider* nearest = hits.front().collider;
    if (!nearest) return;
    InteractableItem* item = nearest->gameObject()->GetComponent<InteractableItem>();
    if (!item) return;
    if (GameManager* manager = GameManager::Instance.Get(); manager && manager->IsPanelActive) return;
    item->Interact();
}

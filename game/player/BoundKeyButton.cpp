/*
 * Each time the control is enabled, looks up the key bound to `action` in the game state manager,
 * hands it to the TouchButton on the same object and writes its name on the label.
 */
#include "game/player/BoundKeyButton.h"

#include "platform/input/KeyCode.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/touchcontrols/TouchButton.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"

void BoundKeyButton::Bind(hw::TypeBuilder<BoundKeyButton>& b) {
    b.Field("action", &BoundKeyButton::action);
    b.Field("label", &BoundKeyButton::label);
    b.Singleton<Hestrel::AdvancedGameManager>();
}

void BoundKeyButton::OnEnable() {
    auto* button = gameObject()->GetComponent<hw::TouchButton>();
    if (!button) {
        hw::Debug::LogError("BoundKeyButton on '" + gameObject()->name() + "' has no TouchButton to press");
        return;
    }
    // Bindings are read when the game state manager wakes, before any control is shown.
    Hestrel::AdvancedGameManager* manager = Hestrel::AdvancedGameManager::Instance.Get();
    // Without a manager the button keeps the key it already had and the label stays as it was.
    if (!manager) return;
    switch (action) {
        case game::BoundAction::Interact: button->key = manager->InteractingKey; break;
        case game::BoundAction::Repair: button->key = manager->RepairingKey; break;
        case game::BoundAction::Grab: button->key = manager->GrabbingKey; break;
    }
    // Read back from the button, so the label names the key the button really presses.
    if (hw::Text* text = label.Get()) text->text = hw::KeyCodeName(button->key);
}

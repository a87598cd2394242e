/*
 * Rewrites a label's text when the active device or a key binding changes. LateUpdate compares a
 * fresh snapshot from Now with the last one written, and a difference makes TextFor fill the
 * matching template again.
 */
#include "game/hud/ControlsHint.h"

#include <string_view>

#include "platform/input/ControllerButtons.h"
#include "platform/input/Input.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement containing the placeholder
    // cannot loop; from must not be empty. Turning "{grab} or {grab}" into "G or G" matches at 0,
    // then at 5.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string KeyShown(hw::KeyCode key, hw::InputDevice device) {
    if (device == hw::InputDevice::Controller)
        if (std::string_view button = hw::ControllerButtonFor(key); !button.empty())
            return std::string(button);
    return std::string(hw::KeyCodeName(key));
}

}  // namespace

void ControlsHint::Bind(hw::TypeBuilder<ControlsHint>& b) {
    b.Field("keyboardMouse", &ControlsHint::keyboardMouse);
    b.Field("touch", &ControlsHint::touch);
    b.Field("controller", &ControlsHint::controller);
}

ControlsHint::Shown ControlsHint::Now() const {
    Shown now;
    now.device = hw::Input::activeDevice();
    // The kit's own defaults when the scene has no game state manager.
    now.interact = hw::KeyCode::E;
    now.repair = hw::KeyCode::R;
    now.grab = hw::KeyCode::G;
    if (const Hestrel::AdvancedGameManager* manager = Hestrel::AdvancedGameManager::Instance.Get()) {
        now.interact = manager->InteractingKey;
        now.repair = manager->RepairingKey;
        now.grab = manager->GrabbingKey;
    }
    return now;
}

std::string ControlsHint::TextFor(hw::InputDevice device) const {
    std::string text = device == hw::InputDevice::Touch        ? touch
                       : device == hw::InputDevice::Controller ? controller
                                                               : keyboardMouse;
    // Keys come from the current bindings, while template and button names follow the argument, so
    // a device other than the active one can be asked for.
    Shown keys = Now();
    ReplaceAll(text, "{interact}", KeyShown(keys.interact, device));
    ReplaceAll(text, "{repair}", KeyShown(keys.repair, device));
    ReplaceAll(text, "{grab}", KeyShown(keys.grab, device));
    return text;
}

void ControlsHint::LateUpdate() {
    Shown now = Now();
    // written_ forces the first write; after that, editing a template alone does not refresh the
    // label.
    if (written_ && now == shown_) return;
    hw::Text* label = gameObject()->GetComponent<hw::Text>();
    // Without a label nothing is recorded, so the next frame tries again.
    if (!label) return;
    label->text = TextFor(now.device);
    shown_ = now;
    written_ = true;
}

/*
 * Turns SDL events into the engine's InputEvents and posts them to InputQueue. Handle translates
 * one SDL event and posts the result at once, except for stick movement, which it only stores;
 * Tick then turns the stored left stick into virtual axes and the right stick into mouse movement
 * scaled by elapsed time. Positions come out in drawable pixels with y growing upward, so SetSizes
 * has to supply the sizes before pointer events are handled. Opened controllers and finger numbers
 * are kept between events, and Shutdown closes whatever controllers are still open.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <cmath>

#include "platform/input/ControllerButtons.h"
#include "platform/input/Input.h"
#include "platform/input/InputQueue.h"
#include "platform/log/Debug.h"

namespace hw {

namespace {

// The button table follows SDL's own numbering.
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_START == 6 &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14);

// Maps a raw axis reading to -1..1, with 0 inside the dead zone. Were the dead zone 0.2, a raw
// 19660 (about 0.6) would give (0.6 - 0.2) / 0.8 = 0.5, and full deflection would still give 1.
float StickValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // The raw range is lopsided: -32768 / 32767 falls just below -1.
    if (v < -1) v = -1;
    if (std::fabs(v) < SdlInput::kStickDeadZone) return 0;
    // Rescale so the value starts from 0 at the dead zone's edge.
    float s = (std::fabs(v) - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone);
    return v < 0 ? -s : s;
}

// SDL counts left, middle, right; here right is 1 and middle is 2. Buttons not listed give -1,
// which Handle drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

SdlInput::SdlInput() = default;
SdlInput::~SdlInput() { Shutdown(); }

// Also run by the destructor. A second call does nothing, since the map is empty and the held
// values are 0 by then.
void SdlInput::Shutdown() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    controllers_.clear();
    // An axis is zeroed only if the stick last wrote a nonzero value to it, so a value set by
    // another source is left alone.
    if (heldH_ != 0) Input::SetVirtualAxis("Horizontal", 0);
    if (heldV_ != 0) Input::SetVirtualAxis("Vertical", 0);
    heldH_ = heldV_ = 0;
}

// Works out how many drawable pixels one window unit covers: an 800x600 window with a 1600x1200
// drawable gives a scale of 2 both ways. A window size of zero keeps the earlier scales, which
// avoids dividing by zero, while the drawable size is still taken over.
void SdlInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
    if (windowW > 0 && windowH > 0) {
        scaleX_ = static_cast<float>(drawableW) / static_cast<float>(windowW);
        scaleY_ = static_cast<float>(drawableH) / static_cast<float>(windowH);
    }
    drawableW_ = drawableW;
    drawableH_ = drawableH;
}

// Scales first, then flips y against the drawable height. With scale 2 and a drawable 1200 high,
// window point (100, 50) becomes (200, 1100).
Vector2 SdlInput::ToPixels(float x, float y) const {
    return {x * scaleX_, static_cast<float>(drawableH_) - y * scaleY_};
}

void SdlInput::Post(InputEvent e) { InputQueue::Post(std::move(e)); }

// Maps SDL's finger id to a small number that stays the same until the finger lifts. Without
// create, an unknown finger gives -1 and nothing is stored.
int SdlInput::FingerIndex(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, as phones number their fingers.
    int id = 0;
    // Tries 0, 1, 2 and so on against every finger now down. With 0 and 2 in use, 0 is found taken
    // and 1 is free; the break leaves before the increment, so id stays 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, i] : fingers_)
            if (i == id) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void SdlInput::Handle(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key posts a single KeyDown.
            if (e.key.repeat) return;
            out.key = KeyForScancode(e.key.keysym.scancode);
            if (out.key == KeyCode::None) return;
            out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            Post(out);
            return;
        }
        case SDL_TEXTINPUT:
            out.type = InputEventType::Text;
            // Text arrives apart from the key events, with the keyboard layout already applied, so
            // typing need not be rebuilt from key codes.
            out.text = e.text.text;
            Post(out);
            return;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the input layer simulates its own
            out.type = InputEventType::MouseMove;
            // Movement is scaled like positions, and y is negated because SDL's grows downward: a
            // yrel of 5 at scale 2 gives -10.
            out.delta = {static_cast<float>(e.motion.xrel) * scaleX_,
                         -static_cast<float>(e.motion.yrel) * scaleY_};
            // In relative mode the cursor is hidden and held, so only the delta means anything and
            // no position is sent.
            if (!SDL_GetRelativeMouseMode()) {
                out.hasPosition = true;
                out.position = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            }
            Post(out);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes up from touches are skipped here as for motion; the
            // finger events below carry those touches.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            out.button = MouseButtonIndex(e.button.button);
            if (out.button < 0) return;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown
                                                     : InputEventType::MouseButtonUp;
            if (!SDL_GetRelativeMouseMode()) {
                out.hasPosition = true;
                out.position = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            Post(out);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With a flipped direction SDL reports the wheel with opposite signs; multiplying by
            // -1 turns them back, so y = -1 becomes 1.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.type = InputEventType::Scroll;
            out.delta = {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
            Post(out);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a number; a move or lift from a finger not on
            // record is ignored.
            int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            out.fingerId = id;
            // Finger coordinates are fractions of the window, not window units, so they are
            // multiplied by the drawable size rather than by the scales. On a 1000x800 drawable,
            // (0.25, 0.25) becomes (250, 600).
            out.position = {e.tfinger.x * static_cast<float>(drawableW_),
                            (1 - e.tfinger.y) * static_cast<float>(drawableH_)};
            out.hasPosition = true;
            out.type = e.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                       : e.type == SDL_FINGERUP   ? InputEventType::TouchUp
                                                  : InputEventType::TouchMove;
            // The number is already copied into out, so it can be freed here for the next finger
            // that goes down.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            Post(out);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = InputEventType::FocusLost;
                Post(out);
            }
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event which is a device index, good only for opening. The removal event
            // carries the instance id instead, so that id is the key under which the controller is
            // stored.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Debug::LogWarning(std::string("Game controller could not be opened: ") + SDL_GetError());
                return;
            }
            int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            controllers_[instance] = c;
            Debug::Log(std::string("Game controller connected: ") +
                       (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it == controllers_.end()) return;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            controllers_.erase(it);
            // The stick values are shared by all controllers. Zeroing them lets the next Tick
            // return the axes to 0 and stops the look movement, as a controller that is gone sends
            // no more axis events.
            leftX_ = leftY_ = rightX_ = rightY_ = 0;
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.key = KeyForControllerButton(e.cbutton.button);
            if (out.key == KeyCode::None) return;
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            out.fromController = true;
            Post(out);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            // The triggers go through the dead zone as well, so the 0.5 below is half of the
            // travel that lies beyond it.
            float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: leftX_ = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: leftY_ = -v; break;  // SDL's y grows downward
                case SDL_CONTROLLER_AXIS_RIGHTX: rightX_ = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: rightY_ = -v; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    bool right = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                    bool& held = right ? rightTrigger_ : leftTrigger_;
                    bool now = v > 0.5f;
                    // A trigger sends many readings as it moves; only crossing the threshold posts
                    // an event, giving one down and one up per pull.
                    if (now == held) return;
                    held = now;
                    out.type = now ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
                    // The right trigger acts as the left mouse button and the left trigger as the
                    // right one, in MouseButtonIndex's numbering.
                    out.button = right ? 0 : 1;
                    out.fromController = true;
                    Post(out);
                    return;
                }
                default: break;
            }
            return;
        }
        default:
            return;
    }
}

void SdlInput::Tick(float dt) {
    // Only changes are written, so a touch joystick's value is not overridden by a stick at rest.
    if (leftX_ != heldH_) Input::SetVirtualAxis("Horizontal", heldH_ = leftX_);
    if (leftY_ != heldV_) Input::SetVirtualAxis("Vertical", heldV_ = leftY_);
    // Checked on every Tick, not just on change, so a stick held still keeps the controller the
    // active device.
    if (leftX_ != 0 || leftY_ != 0) Input::SetActiveDevice(InputDevice::Controller);
    if (rightX_ != 0 || rightY_ != 0) {
        InputEvent look;
        look.type = InputEventType::MouseMove;
        look.fromController = true;
        // Multiplying by dt makes the turn depend on how long the stick is held, not on the frame
        // rate: two ticks of 0.01 add up to one of 0.02.
        look.delta = {rightX_ * kStickLookSpeed * dt, rightY_ * kStickLookSpeed * dt};
        Post(look);
    }
}

// The button number is the index into the table; a number outside it gives None, which Handle
// drops.
KeyCode SdlInput::KeyForControllerButton(int button) {
    auto buttons = ControllerButtons();
    if (button < 0 || static_cast<size_t>(button) >= buttons.size()) return KeyCode::None;
    return buttons[static_cast<size_t>(button)].key;
}

// Scancodes name a key's physical place, not the letter printed on it, so the result does not
// change with the keyboard layout. Keys without a match give None.
KeyCode SdlInput::KeyForScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // Both enums must run without gaps across such a range, as only the distance from its first
    // key is carried over: SDL_SCANCODE_C is 2 past A and gives KeyCode::A + 2.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL puts 0 after 9, on the keypad too, so both zeros are left to the switch below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_LGUI: return KeyCode::LeftCommand;
        case SDL_SCANCODE_RGUI: return KeyCode::RightCommand;
        case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_PRINTSCREEN: return KeyCode::Print;
        case SDL_SCANCODE_PAUSE: return KeyCode::Pause;
        default: return KeyCode::None;
    }
}

}  // namespace hw

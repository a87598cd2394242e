/*
 * Applies each frame's queued events to the shared input state that the Input and Cursor facades
 * read. ReadInput first clears what belongs to the last frame, then passes each due event to
 * Apply, and finally eases the keyboard axes from the resulting keys. Apply records the device in
 * use and routes the event: keys and buttons become physical presses, while the first finger
 * drives a simulated mouse through a virtual press of Mouse0. The state and queue are
 * process-wide, so the constructor and destructor both wipe them.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputState.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"

namespace hw {

namespace {

using detail::State;

// Finished touches stay listed until the next ReadInput, so they are skipped here; a finger that
// lifts and lands again in one frame then gets a new touch.
Touch* FindTouch(int fingerId) {
    for (Touch& t : State().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

Vector2 ClampToScreen(Vector2 p) {
    return {Mathf::Clamp(p.x, 0.0f, static_cast<float>(Screen::width())),
            Mathf::Clamp(p.y, 0.0f, static_cast<float>(Screen::height()))};
}

float Ease(float value, float target, float dt) {
    // Reversing snaps through rest, as a player expects when tapping the other key.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    // Rates are per second: with dt 0.1 a key pressed from rest moves the axis by 0.3. A value of
    // 0.6 with target -1 is first set to 0 above and then steps to -0.3.
    float rate = target != 0 ? Input::kSensitivity : Input::kGravity;
    return Mathf::MoveTowards(value, target, rate * dt);
}

// Two keys for the same direction count once, and opposite directions cancel to 0, which lets the
// axis fall back to rest.
float KeyTarget(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    float v = 0;
    if (Input::GetKey(plusA) || Input::GetKey(plusB)) v += 1;
    if (Input::GetKey(minusA) || Input::GetKey(minusB)) v -= 1;
    return v;
}

}  // namespace

InputSystem::InputSystem() {
    detail::ResetState();
    InputQueue::Clear();
    // A sink installed earlier keeps its place, and this system's console_ then stays unused.
    if (!GetConsoleInputSink()) SetConsoleInputSink(&console_);
}

InputSystem::~InputSystem() {
    // console_ dies with this object, so the global pointer to it must be removed; a sink that
    // someone else installed is left in place.
    if (GetConsoleInputSink() == &console_) SetConsoleInputSink(nullptr);
    detail::ResetState();
    InputQueue::Clear();
}

void InputSystem::ReadInput() {
    auto& s = State();
    auto& touches = s.touches;
    // Must come before the loop below, which would otherwise turn ended touches back into
    // Stationary ones.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended ||
                                            t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        // Builds up the time since the finger last moved; a TouchMove sets it back to 0. Unscaled
        // time keeps it independent of the game's time scale.
        t.deltaTime += Time::unscaledDeltaTime();
    }
    // Cleared before the events are applied because Apply adds to these, so several moves in one
    // frame sum up.
    s.mouseDelta = s.scrollDelta = {};
    s.axisDeltas.clear();
    s.inputString.clear();

    // TakeDue returns its own list, so ApplyTouch can post to the queue during this loop; such an
    // event waits for the next frame.
    for (const InputEvent& e : InputQueue::TakeDue()) Apply(e);
    // Runs after the events so that a key pressed this frame already pulls its axis.
    EaseAxes();
}

void InputSystem::Apply(const InputEvent& e) {
    auto& s = State();
    NoteDevice(e);
    switch (e.type) {
        case InputEventType::KeyDown:
            detail::PressPhysical(e.key);
            break;
        case InputEventType::KeyUp:
            detail::ReleasePhysical(e.key);
            break;
        case InputEventType::MouseMove:
            MoveMouse(e);
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            KeyCode key = MouseButtonKey(e.button);
            if (key == KeyCode::None) {
                Debug::LogWarning("Input: no mouse button " + std::to_string(e.button));
                break;
            }
            // While locked, the position stays at the view centre that Cursor::SetLockState gave
            // it.
            if (e.hasPosition && s.lockState != CursorLockMode::Locked)
                s.mousePosition = ClampToScreen(e.position);
            if (e.type == InputEventType::MouseButtonDown)
                detail::PressPhysical(key);
            else
                detail::ReleasePhysical(key);
            break;
        }
        case InputEventType::Scroll:
            s.scrollDelta += e.delta;
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            ApplyTouch(e);
            break;
        case InputEventType::Text:
            s.inputString += e.text;
            break;
        case InputEventType::FocusLost:
            // Mouse buttons are released too, as they are physical keys. Virtual holds stay, since
            // their owners release them one by one.
            detail::ReleaseAllPhysical();
            break;
    }
}

void InputSystem::NoteDevice(const InputEvent& e) {
    auto& s = State();
    switch (e.type) {
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            s.activeDevice = InputDevice::Touch;
            break;
        // These two leave the active device as it was.
        case InputEventType::Text:
        case InputEventType::FocusLost:
            break;
        default:
            s.activeDevice = e.fromController ? InputDevice::Controller : InputDevice::KeyboardMouse;
            break;
    }
}

// Motion is added even while the pointer is locked, because the look axes read it; only the
// position stays put.
void InputSystem::MoveMouse(const InputEvent& e) {
    auto& s = State();
    s.mouseDelta += e.delta;
    if (s.lockState == CursorLockMode::Locked) return;
    s.mousePosition = ClampToScreen(e.hasPosition ? e.position : s.mousePosition + e.delta);
}

// Tracks one finger from down to up. t is null when that finger has no live touch, and each case
// below deals with that.
void InputSystem::ApplyTouch(const InputEvent& e) {
    auto& s = State();
    Touch* t = FindTouch(e.fingerId);
    switch (e.type) {
        case InputEventType::TouchDown:
            if (t) {  // a second down for a finger already down is a move
                // The copy differs only in type, and the move case never calls back here, so this
                // recurses once.
                InputEvent move = e;
                move.type = InputEventType::TouchMove;
                ApplyTouch(move);
                return;
            }
            {
                Touch n;
                n.fingerId = e.fingerId;
                n.position = n.rawPosition = e.position;
                n.phase = TouchPhase::Began;
                s.touches.push_back(n);
            }
            // Only a finger landing while none drives the mouse takes it over. When that finger
            // lifts, others already down do not inherit it.
            if (s.mouseFinger < 0) {
                s.mouseFinger = e.fingerId;
                if (s.lockState != CursorLockMode::Locked) s.mousePosition = ClampToScreen(e.position);
                // A virtual press is counted apart from the real button, so lifting the finger
                // cannot release a mouse button that is still held.
                detail::PressVirtual(KeyCode::Mouse0);
            }
            break;
        case InputEventType::TouchMove: {
            if (!t) {
                Debug::LogWarning("Input: touch " + std::to_string(e.fingerId) +
                                  " moved without touching down");
                return;
            }
            // Several moves in one frame add up: 10 pixels and then 5 give a deltaPosition of 15.
            Vector2 d = e.position - t->position;
            t->deltaPosition += d;
            t->position = e.position;
            t->deltaTime = 0;
            // A touch that lands and moves in the same frame keeps Began, or its start would never
            // be seen.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            // The simulated mouse follows the finger but does not turn the view:
            // on a touch screen the look pad does that.
            if (s.mouseFinger == e.fingerId && s.lockState != CursorLockMode::Locked)
                s.mousePosition = ClampToScreen(e.position);
            break;
        }
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            if (!t) return;
            if (t->phase == TouchPhase::Began) {
                // Seen down this frame: lift it in the next, so both phases show.
                InputQueue::Post(e);
                // Returning here also keeps the simulated mouse button held for this frame. By the
                // time the posted event is applied, ReadInput has made the touch Stationary, so it
                // ends normally.
                return;
            }
            // A cancel event carries only a finger id, so the touch keeps its last known position.
            if (e.type == InputEventType::TouchUp) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            if (s.mouseFinger == e.fingerId) {
                s.mouseFinger = -1;
                detail::ReleaseVirtual(KeyCode::Mouse0);
            }
            break;
        default:
            break;
    }
}

// Unscaled time lets the axes keep easing when game time is slowed or paused.
void InputSystem::EaseAxes() {
    auto& s = State();
    float dt = Time::unscaledDeltaTime();
    s.horizontal = Ease(s.horizontal, KeyTarget(KeyCode::D, KeyCode::RightArrow, KeyCode::A,
                                                KeyCode::LeftArrow), dt);
    s.vertical = Ease(s.vertical, KeyTarget(KeyCode::W, KeyCode::UpArrow, KeyCode::S,
                                            KeyCode::DownArrow), dt);
}

}  // namespace hw

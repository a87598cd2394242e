/*
 * Answers queries about keys, pointer, touches and axes from the one shared detail::State(), which
 * InputSystem refreshes at the start of a frame. Key and mouse button queries end in a lookup of
 * the key's slot, where an edge is a frame number compared with Time::frameCount(). Axis queries
 * combine keyboard or mouse input with what the touch controls wrote through the setters here.
 * Mouse scale and inversion live outside that shared state, so resetting it leaves them alone.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <string>

#include "platform/input/InputState.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace hw {

namespace {

using detail::State;

// Null for a code at or below 0 or past the table; the callers test for it and report not held and
// no edge.
const detail::KeyState* Slot(KeyCode key) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return nullptr;
    return &State().keys[static_cast<size_t>(i)];
}

KeyCode Named(std::string_view name) {
    if (auto key = KeyCodeFromName(name)) return *key;
    Debug::LogError("Input: no key named '" + std::string(name) + "'");
    return KeyCode::None;
}

float Find(const std::map<std::string, float, std::less<>>& m, std::string_view name) {
    auto it = m.find(name);
    return it == m.end() ? 0.0f : it->second;
}

bool Has(const std::map<std::string, float, std::less<>>& m, std::string_view name) {
    return m.find(name) != m.end();
}

// Compares magnitudes but returns the signed value: keys at 0.5 against a joystick at -0.8 give
// -0.8. A tie goes to the first argument.
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool Held(KeyCode k) { return Input::GetKey(k); }

// The player's mouse settings hold for the whole run, across worlds and their input systems.
struct MouseLook {
    float scale = 1;
    bool invertY = false;
};

// A function-local static rather than a field of InputState, because each new InputSystem replaces
// that whole struct.
MouseLook& Look() {
    static MouseLook look;
    return look;
}

float KeyAxis(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    float v = 0;
    if (Held(plusA) || Held(plusB)) v += 1;
    if (Held(minusA) || Held(minusB)) v -= 1;
    return v;
}

// Shared by GetAxis and GetAxisRaw; raw changes only the keyboard part of Horizontal and Vertical.
// The touch controls' share is the held value plus this frame's deltas.
float Axis(std::string_view name, bool raw) {
    auto& s = State();
    float virt = Find(s.virtualAxes, name) + Find(s.axisDeltas, name);
    if (name == "Horizontal") {
        // Raw reads the keys at the moment of the call; the eased value was computed once this
        // frame by InputSystem::EaseAxes.
        float keys = raw ? KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow)
                         : s.horizontal;
        return Larger(keys, virt);
    }
    if (name == "Vertical") {
        float keys = raw ? KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow)
                         : s.vertical;
        return Larger(keys, virt);
    }
    if (name == "Mouse X") return s.mouseDelta.x * Input::mouseAxisScale() + virt;
    if (name == "Mouse Y") {
        // Ten pixels at scale 1 give 10 x 0.0007 = 0.007. Inversion flips only this mouse part;
        // the touch share is added after it, unflipped.
        float y = s.mouseDelta.y * Input::mouseAxisScale();
        return (Look().invertY ? -y : y) + virt;
    }
    if (name == "Mouse ScrollWheel") return s.scrollDelta.y * Input::kScrollAxisScale + virt;
    if (Has(s.virtualAxes, name) || Has(s.axisDeltas, name)) return virt;
    // insert reports true only for a name not yet in the set, so an axis polled each frame logs
    // once, until the state is reset.
    if (s.warnedAxes.insert(std::string(name)).second)
        Debug::LogError("Input: no axis named '" + std::string(name) + "'");
    return 0;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    const auto* k = Slot(key);
    return k && k->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto* k = Slot(key);
    // The stored frame number goes stale when the count advances, so nothing has to clear edges
    // between frames.
    return k && k->down == Time::frameCount();
}

bool Input::GetKeyUp(KeyCode key) {
    const auto* k = Slot(key);
    return k && k->up == Time::frameCount();
}

bool Input::GetKey(std::string_view name) { return GetKey(Named(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }

bool Input::anyKeyDown() {
    // Starts at 1 to skip None. Mouse buttons are keys too, so a click counts.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (GetKeyDown(static_cast<KeyCode>(i))) return true;
    return false;
}

// Capture is also a frame number and lapses by itself on the next frame. It is checked by the
// mouse button and touch queries, not by GetKey or mousePosition.
bool Input::pointerCaptured() { return State().pointerCapturedFrame == Time::frameCount(); }
void Input::CapturePointer() { State().pointerCapturedFrame = Time::frameCount(); }

bool Input::GetMouseButton(int button) { return !pointerCaptured() && GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) {
    return !pointerCaptured() && GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return !pointerCaptured() && GetKeyUp(MouseButtonKey(button));
}

Vector3 Input::mousePosition() {
    Vector2 p = State().mousePosition;
    return {p.x, p.y, 0};
}

Vector2 Input::mouseScrollDelta() { return State().scrollDelta; }

float Input::GetAxis(std::string_view name) { return Axis(name, false); }
float Input::GetAxisRaw(std::string_view name) { return Axis(name, true); }

void Input::ResetInputAxes() {
    auto& s = State();
    // Held keys are left alone: GetAxisRaw still sees them, and the eased axes climb again from 0
    // on the next frame.
    s.horizontal = s.vertical = 0;
    s.virtualAxes.clear();
    s.axisDeltas.clear();
    s.mouseDelta = s.scrollDelta = {};
}

void Input::SetMouseLook(float scale, bool invertY) {
    // The two settings are handled separately: a refused scale keeps the old one, while invertY is
    // still applied below.
    if (!std::isfinite(scale) || scale <= 0) {
        Debug::LogWarning("Input: a mouse scale of " + std::to_string(scale) +
                          " would stop or reverse the look; keeping " + std::to_string(Look().scale));
    } else {
        Look().scale = scale;
    }
    Look().invertY = invertY;
}

float Input::mouseAxisScale() { return kMouseAxisScale * Look().scale; }
bool Input::invertMouseY() { return Look().invertY; }

InputDevice Input::activeDevice() { return State().activeDevice; }
void Input::SetActiveDevice(InputDevice device) { State().activeDevice = device; }

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    // Goes through touches(), so while the pointer is captured every index is out of range.
    const auto& t = touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Debug::LogError("Input.GetTouch(" + std::to_string(index) + "): there are " +
                        std::to_string(t.size()) + " touches");
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Touch> none;
    return pointerCaptured() ? none : State().touches;
}

const std::string& Input::inputString() { return State().inputString; }

void Input::PressVirtualKey(KeyCode key) { detail::PressVirtual(key); }
void Input::ReleaseVirtualKey(KeyCode key) { detail::ReleaseVirtual(key); }

void Input::SetVirtualAxis(std::string_view name, float value) {
    // A NaN or infinite value is turned into 0 and so lets go of the axis, rather than leaving the
    // last value held.
    if (!std::isfinite(value)) value = 0;
    auto& axes = State().virtualAxes;
    if (value == 0) {
        auto it = axes.find(name);
        if (it != axes.end()) axes.erase(it);
        return;
    }
    axes[std::string(name)] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void Input::AddAxisDelta(std::string_view name, float delta) {
    // Deltas add up within the frame and are not clamped: 0.2 then 0.3 reads as 0.5.
    // InputSystem::ReadInput clears them.
    if (!std::isfinite(delta)) return;
    auto& deltas = State().axisDeltas;
    auto it = deltas.find(name);
    if (it == deltas.end())
        deltas.emplace(std::string(name), delta);
    else
        it->second += delta;
}

}  // namespace hw

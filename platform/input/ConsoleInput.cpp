/*
 * Turns console commands into input events. The simple calls go straight to ScriptedInput, while
 * Click also posts its own release and Raw builds a single event from its fields and queues it,
 * leaving the pairing of presses with releases to the caller.
 */
#include "platform/input/ConsoleInput.h"

#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/ScriptedInput.h"

namespace hw {

bool ConsoleInput::KeyDown(const std::string& name) { return ScriptedInput::KeyDown(name); }
bool ConsoleInput::KeyUp(const std::string& name) { return ScriptedInput::KeyUp(name); }
void ConsoleInput::MouseMove(float dx, float dy) { ScriptedInput::MouseMove(dx, dy); }

bool ConsoleInput::Click(int button) {
    // Where the pointer is now: down this frame, up the next.
    if (!ScriptedInput::MouseButton(button, true)) return false;
    // Posted after the press is accepted, so a refused button leaves no lone release in the queue.
    InputEvent up;
    up.type = InputEventType::MouseButtonUp;
    up.button = button;
    InputQueue::Post(up, 1);
    return true;
}

void ConsoleInput::Tap(float x, float y) { ScriptedInput::Tap(x, y); }

bool ConsoleInput::Raw(const ConsoleRawInput& r) {
    using K = ConsoleRawInput::Kind;
    InputEvent e;
    e.position = {r.x, r.y};
    e.hasPosition = r.hasPosition;
    e.delta = {r.dx, r.dy};
    switch (r.kind) {
        case K::Pointer: e.type = InputEventType::MouseMove; break;
        case K::Button:
            // The only refusal in Raw: an index that maps to no button queues nothing.
            if (MouseButtonKey(r.index) == KeyCode::None) return false;
            // Any phase other than "down" counts as a release; for touches below, an unknown phase
            // counts as a cancel.
            e.type = r.phase == "down" ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
            e.button = r.index;
            break;
        case K::Scroll: e.type = InputEventType::Scroll; break;
        case K::Touch:
            e.fingerId = r.index;
            e.type = r.phase == "began"   ? InputEventType::TouchDown
                     : r.phase == "moved" ? InputEventType::TouchMove
                     : r.phase == "ended" ? InputEventType::TouchUp
                                          : InputEventType::TouchCancel;
            break;
        case K::Text:
            e.type = InputEventType::Text;
            e.text = r.text;
            break;
        case K::FocusLost: e.type = InputEventType::FocusLost; break;
    }
    InputQueue::Post(std::move(e));
    return true;
}

}  // namespace hw

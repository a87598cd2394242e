#include "platform/input/ConsoleInput.h"

#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/ScriptedInput.h"

namespace hw {

void ConsoleInput::KeyDown(const std::string& name) { ScriptedInput::KeyDown(name); }
void ConsoleInput::KeyUp(const std::string& name) { ScriptedInput::KeyUp(name); }
void ConsoleInput::MouseMove(float dx, float dy) { ScriptedInput::MouseMove(dx, dy); }

void ConsoleInput::Click(int button) {
    // Where the pointer is now: down this frame, up the next.
    if (!ScriptedInput::MouseButton(button, true)) return;
    InputEvent up;
    up.type = InputEventType::MouseButtonUp;
    up.button = button;
    InputQueue::Post(up, 1);
}

void ConsoleInput::Tap(float x, float y) { ScriptedInput::Tap(x, y); }

}  // namespace hw

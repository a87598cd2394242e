#pragma once
// Turns the frame's queued input events into the state the Input, Keyboard
// and Cursor facades read. Add one to the world: world.AddSystem<InputSystem>().
// Making one starts from a clean state (nothing held, no touches, cursor free).
//
// Each frame (ReadInput): touches that ended last frame are dropped and the
// rest become Stationary; mouse and axis deltas start again from 0; the due
// events are applied in order; the keyboard axes ease toward the keys.
// A touch that begins and ends within one frame reports Began in that frame
// and Ended in the next, so both are seen. While it lives, console and
// scenario input commands reach it (unless another console sink is installed).

#include "platform/input/ConsoleInput.h"
#include "platform/objects/EngineSystem.h"

namespace hw {

struct InputEvent;

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void ReadInput() override;

    // Applies one event now (the queue calls this for each due event).
    void Apply(const InputEvent& event);

private:
    ConsoleInput console_;
    void NoteDevice(const InputEvent& e);
    void ApplyTouch(const InputEvent& e);
    void MoveMouse(const InputEvent& e);
    void EaseAxes();
};

}  // namespace hw

#pragma once
// Connects the developer console and scenarios to the input layer: their key,
// mouse, click and tap commands become scripted input (see ScriptedInput).
// The input system installs one while it lives, unless another is installed.

#include <string>

#include "platform/console/ConsoleHooks.h"

namespace hw {

class ConsoleInput : public ConsoleInputSink {
public:
    bool KeyDown(const std::string& name) override;
    bool KeyUp(const std::string& name) override;
    void MouseMove(float dx, float dy) override;
    bool Click(int button) override;
    void Tap(float x, float y) override;
    bool Raw(const ConsoleRawInput& e) override;
};

}  // namespace hw

#pragma once
// What the console drives but does not own: the input layer and the renderer.
// Their owners install an implementation; until then input commands are
// logged as ignored and screenshots as skipped, and a run carries on.

#include <string>

namespace hw {

class ConsoleInputSink {
public:
    virtual ~ConsoleInputSink() = default;
    // Key names as the input layer shows them ("E", "Space", "Left Shift").
    virtual void KeyDown(const std::string& name) = 0;
    virtual void KeyUp(const std::string& name) = 0;
    virtual void MouseMove(float dx, float dy) = 0;
    virtual void Click(int button) = 0;  // 0 left, 1 right, 2 middle: press and release
    virtual void Tap(float x, float y) = 0;  // screen pixels
};

class ConsoleScreenshotter {
public:
    virtual ~ConsoleScreenshotter() = default;
    // False (with `error`) when the picture could not be written.
    virtual bool Capture(const std::string& file, std::string& error) = 0;
};

// Not owned; pass null to remove.
void SetConsoleInputSink(ConsoleInputSink* sink);
ConsoleInputSink* GetConsoleInputSink();
void SetConsoleScreenshotter(ConsoleScreenshotter* screenshotter);
ConsoleScreenshotter* GetConsoleScreenshotter();

}  // namespace hw

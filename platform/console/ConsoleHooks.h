#pragma once
// What the console drives but does not own: the input layer, the renderer and
// the developer overlay. Their owners install an implementation; until then
// input commands are logged as ignored, the overlay as skipped, and a screenshot
// fails its line (no picture can be written).

#include <functional>
#include <string>

namespace hw {

struct ScenarioLine;

// One input event as a recording keeps it, for the commands that replay events
// exactly as they were first seen (mouse with a position, button, touch, scroll,
// type, unfocus).
struct ConsoleRawInput {
    enum class Kind { Pointer, Button, Scroll, Touch, Text, FocusLost };
    Kind kind = Kind::Pointer;
    int index = 0;      // the button or the finger
    std::string phase;  // button: "down" or "up"; touch: began, moved, ended, canceled
    float x = 0, y = 0;  // screen pixels, when hasPosition
    float dx = 0, dy = 0;
    bool hasPosition = false;
    std::string text;
};

class ConsoleInputSink {
public:
    virtual ~ConsoleInputSink() = default;
    // Key names as the input layer shows them ("E", "Space", "Left Shift"). False
    // (nothing posted) for a key or button the input layer does not have.
    virtual bool KeyDown(const std::string& name) = 0;
    virtual bool KeyUp(const std::string& name) = 0;
    virtual void MouseMove(float dx, float dy) = 0;
    virtual bool Click(int button) = 0;  // 0 left, 1 right, 2 middle: press and release
    virtual void Tap(float x, float y) = 0;  // screen pixels
    // False (nothing posted) when this sink cannot replay such an event (a mouse
    // button it does not have, say).
    virtual bool Raw(const ConsoleRawInput&) { return false; }
};

class ConsoleScreenshotter {
public:
    virtual ~ConsoleScreenshotter() = default;
    // False (with `error`) when the picture could not be written.
    virtual bool Capture(const std::string& file, std::string& error) = 0;
};

class ConsoleOverlay {
public:
    virtual ~ConsoleOverlay() = default;
    virtual bool visible() const = 0;
    // False when the overlay cannot show (its GUI did not start).
    virtual bool SetVisible(bool visible) = 0;
    // The frame times it keeps, as one line: the last frame, the worst, the rate.
    virtual std::string FrameTimes() const = 0;
};

// Not owned; pass null to remove.
void SetConsoleInputSink(ConsoleInputSink* sink);
ConsoleInputSink* GetConsoleInputSink();
void SetConsoleScreenshotter(ConsoleScreenshotter* screenshotter);
ConsoleScreenshotter* GetConsoleScreenshotter();
void SetConsoleOverlay(ConsoleOverlay* overlay);
ConsoleOverlay* GetConsoleOverlay();

// Told of every command that changed the world directly (tp, lookat, call, set,
// load, timescale) once it ran well; input commands reach the input queue
// instead. The scenario recorder listens here. Empty to remove.
using ConsoleCommandObserver = std::function<void(const ScenarioLine&)>;
void SetConsoleCommandObserver(ConsoleCommandObserver observer);
const ConsoleCommandObserver& GetConsoleCommandObserver();

}  // namespace hw

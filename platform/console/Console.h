#pragma once
// The developer console: runs one command against a world. Scenarios, the
// overlay and bug-report replays all go through it. Commands that take time
// (wait, frames, key, load) say how many frames must run before the next
// command; the caller steps the world that many times. get, pref and call's
// result are printed, one line each, and so are `sounds`, the clips the active
// scene started (`expect-sound` counts them). button, touch, scroll, type, unfocus and a
// mouse with a position replay recorded events as they were (ScenarioRecorder).

#include <functional>
#include <memory>
#include <string>

#include "platform/console/Scenario.h"
#include "platform/log/Debug.h"

namespace hw {

class World;
class ConsoleInputSink;

struct ConsoleResult {
    bool ok = true;
    std::string error;
    int frames = 0;               // to run before the next command
    std::function<void()> after;  // once those frames have run (a key's release)
    bool quit = false;
    int status = 0;
};

class Console {
public:
    using Printer = std::function<void(const std::string&)>;

    // `frameSeconds` turns waits into frames. Log lines from now on count for expect-log.
    Console(World& world, double frameSeconds, Printer print);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    ConsoleResult Run(const ScenarioLine& line);
    ConsoleResult RunText(const std::string& text);

private:
    ConsoleResult Input(const ScenarioLine& line);
    ConsoleResult RawInput(const ScenarioLine& line, ConsoleInputSink& sink);
    ConsoleResult Player(const ScenarioLine& line);
    ConsoleResult Fields(const ScenarioLine& line);
    ConsoleResult Prefs(const ScenarioLine& line);
    ConsoleResult Sounds(const ScenarioLine& line);
    ConsoleResult Flow(const ScenarioLine& line);
    ConsoleResult Overlay(const ScenarioLine& line);
    int FramesFor(double seconds) const;

    World& world_;
    double frameSeconds_;
    Printer print_;
    LogCapture log_;
};

}  // namespace hw

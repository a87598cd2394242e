#pragma once
// Plays a scenario against a world, between its frames. Call BeforeFrame
// before each World::Step: it runs commands until one asks for frames to pass.
// The first bad or failed line ends the run with status 1 and an error naming
// the file and line; reaching the end ends it with status 0; `quit` with its own.

#include <functional>
#include <string>

#include "platform/console/Console.h"
#include "platform/console/Scenario.h"

namespace hw {

class ScenarioRunner {
public:
    ScenarioRunner(World& world, Scenario scenario, double frameSeconds, Console::Printer print);

    // True while the scenario wants the world to step once more.
    bool BeforeFrame();
    bool finished() const { return finished_; }
    int status() const { return status_; }
    // "file:line: why" when the run failed.
    const std::string& error() const { return error_; }
    // Where the run stands, "file:line", for a run cut short.
    std::string Where() const;

private:
    Console console_;
    Scenario scenario_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    std::function<void()> after_;
    bool finished_ = false;
    int status_ = 0;
    std::string error_;
};

}  // namespace hw

/*
 * Feeds scenario lines to the console one by one and tells the caller whether the world should
 * step. waitFrames_ holds the steps still owed to the last command, and after_ the work it put off
 * until they have passed. Once finished_ is set, BeforeFrame keeps returning false.
 */
#include "platform/console/ScenarioRunner.h"

namespace hw {

ScenarioRunner::ScenarioRunner(World& world, Scenario scenario, double frameSeconds,
                               Console::Printer print)
    : console_(world, frameSeconds, std::move(print)), scenario_(std::move(scenario)) {}

std::string ScenarioRunner::Where() const {
    // next_ has already moved past the line that ran last.
    size_t at = next_ > 0 ? next_ - 1 : 0;
    int line = at < scenario_.lines.size() ? scenario_.lines[at].line : 0;
    return scenario_.file + ":" + std::to_string(line);
}

bool ScenarioRunner::BeforeFrame() {
    if (finished_) return false;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    if (after_) {
        auto after = std::move(after_);
        after_ = nullptr;
        after();
    }
    while (next_ < scenario_.lines.size()) {
        const ScenarioLine& line = scenario_.lines[next_++];
        ConsoleResult r = console_.Run(line);
        if (!r.ok) {
            finished_ = true;
            status_ = 1;
            error_ = scenario_.file + ":" + std::to_string(line.line) + ": " + r.error;
            return false;
        }
        if (r.quit) {
            finished_ = true;
            status_ = r.status;
            return false;
        }
        after_ = std::move(r.after);
        if (r.frames > 0) {
            // This call's own step is the first: 3 frames leave 2, so two more calls return true
            // before after_ runs and reading goes on.
            waitFrames_ = r.frames - 1;
            return true;
        }
        // With no frames to wait for, the nested call runs after_ at once and reads on.
        if (after_) return BeforeFrame();
    }
    finished_ = true;
    status_ = 0;
    return false;
}

}  // namespace hw

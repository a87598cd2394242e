#pragma once
// Runs frames without a window at a fixed real delta, playing a scenario when
// one is given from the frame the first scene is in. A windowed loop will sit
// beside it with the same contract.

#include <string>

namespace hw {

class World;
class ScenarioRunner;
class ScenarioRecorder;

struct LoopResult {
    int status = 0;
    long frames = 0;
    std::string error;  // why a run failed, naming the scenario's file and line
};

// `frameLimit` < 0: no limit. A scenario cut short by the limit fails. A
// recorder starts where the scenario would (even when there is none).
LoopResult RunHeadless(World& world, double dt, long frameLimit, ScenarioRunner* scenario,
                       ScenarioRecorder* recorder = nullptr);

}  // namespace hw

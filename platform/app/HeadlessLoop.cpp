/*
 * Steps the world until the scenario ends, the frame limit is reached or a quit is requested, and
 * reports which through the status and error.
 */
#include "platform/app/HeadlessLoop.h"

#include "platform/app/ScenarioRecorder.h"
#include "platform/console/ScenarioRunner.h"
#include "platform/device/Application.h"
#include "platform/objects/World.h"

namespace hw {

LoopResult RunHeadless(World& world, double dt, long frameLimit, ScenarioRunner* scenario,
                       ScenarioRecorder* recorder) {
    LoopResult result;
    // A scenario starts once the first scene is in (it switches at the end of frame 1).
    bool started = false;
    while (true) {
        // Once set, this stays set, so later scene switches do not hold the scenario back.
        started = started || !world.SceneSwitchPending();
        // The recorder starts before the scenario's first lines run, so that it hears their
        // commands too.
        if (recorder && started && !recorder->started()) recorder->Start();
        if (scenario && started && !scenario->BeforeFrame()) {
            result.status = scenario->status();
            result.error = scenario->error();
            break;
        }
        if (!scenario && frameLimit >= 0 && result.frames >= frameLimit) break;
        // Tested after BeforeFrame, so a scenario that ends after exactly `frameLimit` frames
        // still passes.
        if (scenario && frameLimit >= 0 && result.frames >= frameLimit) {
            result.status = 1;
            result.error = scenario->Where() + ": the run stopped after " +
                           std::to_string(result.frames) + " frames, before the scenario ended";
            break;
        }
        world.Step(dt);
        ++result.frames;
        // Checked after the step, so the frame that asked to quit is counted.
        if (Application::IsQuitRequested()) {
            result.status = Application::QuitStatus();
            break;
        }
    }
    return result;
}

}  // namespace hw

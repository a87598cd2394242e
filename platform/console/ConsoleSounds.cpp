// The console's view of the audio log: what the active scene has played.

#include <cstdlib>
#include <string>

#include "platform/audio/AudioLog.h"
#include "platform/console/Console.h"
#include "platform/objects/World.h"

namespace hw {
namespace {

bool Holds(int actual, const std::string& op, int expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    if (op == ">") return actual > expected;
    return actual >= expected;
}

}  // namespace

// Counted from the active scene's load, sounds its objects started as they woke
// included, so a scene visited twice is judged on its second visit alone.
ConsoleResult Console::Sounds(const ScenarioLine& line) {
    const int scene = world_.activeSceneHandle();
    if (line.command == "sounds") {
        for (const AudioLogEntry& e : AudioLog::Entries())
            if (e.scene == scene)
                print_(e.clip + " (" + e.source + (e.heard < 1 ? ", heard at " + std::to_string(e.heard) : "") +
                       ")");
        return {};
    }
    const auto& a = line.args;
    const int expected = std::atoi(a[2].c_str());
    const int actual = AudioLog::Count(a[0], scene);
    if (Holds(actual, a[1], expected)) return {};
    ConsoleResult r;
    r.ok = false;
    r.error = "expected " + a[0] + " to have started " + a[1] + " " + a[2] + " time(s) in this scene, but it started " +
              std::to_string(actual);
    return r;
}

}  // namespace hw

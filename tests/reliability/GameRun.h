#pragma once
// Runs the game binary as a child process, its output in files, and can kill it
// outright at a chosen moment.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace reliability {

struct GameRun {
    int status = -1;       // exit status; -1 when killed or timed out
    bool killed = false;   // ended by our SIGKILL
    bool timedOut = false;
    double seconds = 0;
    std::string out;       // standard output, whole lines only
    std::string err;
};

// `killAfter` < 0: never killed. A run past `timeout` seconds is killed and counts as
// timed out. `env` holds NAME=value words added to the child's environment.
GameRun RunGame(const std::string& binary, const std::vector<std::string>& args,
                const std::string& outputStem, double killAfter = -1, double timeout = 300,
                const std::vector<std::string>& env = {},
                const std::function<void(pid_t, double seconds)>& watch = {});
// The resident memory of a running process, in KiB (0 when it cannot be read).
long ResidentKiB(pid_t pid);

// Lines of `text`, without their ends.
std::vector<std::string> Lines(const std::string& text);
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace reliability

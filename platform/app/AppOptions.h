#pragma once
// The game binary's command line.

#include <cstdint>
#include <optional>
#include <string>

namespace hw {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string scene;     // a build-list name or a scene file; empty: build index 0
    std::optional<std::uint64_t> seed;
    std::string saveDir;
    std::string settings;  // empty: settings.toml in --save-dir, else in the config folder
    double dt = 1.0 / 60.0;
    bool fixedStep = false;  // windowed: each frame steps `dt` of game time, not the real time
    long frames = -1;      // -1: 600 without a scenario, no limit with one
    std::string scenario;
    std::string record;    // write what the player does as a scenario file
    std::string logFile;
    std::string assets;    // empty: found beside the build
    std::string screenshot;  // windowed: write a PNG of the frame at `screenshotAt`, then quit
    double screenshotAt = 1.0;
    bool fullscreen = false;
    bool mute = false;
    std::string font;      // empty: DejaVu Sans from the system's fonts

    static constexpr long kDefaultFrames = 600;
};

// False with `error` on an unknown option or a bad value.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
// Readies the place of a file an option names for writing: a folder is refused, and
// of a missing folder only the last level is made (a typo deeper in the path is
// reported, not built). False with `error` naming the option.
bool PrepareFileFor(const std::string& option, const std::string& path, std::string& error);
std::string AppUsage();

}  // namespace hw

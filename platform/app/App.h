#pragma once
// The game's start-up and main loop, behind the hearthwork binary: reads the
// command line, sets up the log, assets, random seed and saved settings,
// registers the types, loads the first scene and runs the loop. Saved
// settings are saved on the way out. Returns the process's exit status:
// 0 a run that reached its end, 1 a failed scenario line or a scene that did
// not load, 2 a bad command line.
//
// `openSaves`, when given, runs once the saved settings are open and before the
// first scene: the game brings what an older version wrote up to date there. It
// returns false to refuse the file (one a newer version wrote, say) without having
// written to it; the file is then closed as it was and the run plays from memory
// with saving off.

#include <functional>

namespace hw {

int RunApp(int argc, const char* const* argv, const std::function<void()>& registerGameTypes,
           const std::function<bool()>& openSaves = {});

}  // namespace hw

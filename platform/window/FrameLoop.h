#pragma once
// The frame loop's driver. `frame` runs once per shown frame until it returns
// false; then `finish` gives the run's exit status.
//
// Natively RunFrames loops in the caller, keeping to
// Application::targetFrameRate(), and returns that status. In a browser a
// loop would freeze the page: each frame is the page's frame callback
// (emscripten_set_main_loop, at the display's rate), and RunFrames never
// returns. Each callback runs on the stack RunFrames was called from, so what
// the caller keeps on its stack stays valid for `frame` as in a loop; the
// status is handed to the page (Module.hwRunEnded) when the run ends. Called
// once per process there, from within main.

#include <functional>

namespace hw {

int RunFrames(std::function<bool()> frame, std::function<int()> finish);

// How long a paused frame waits before looking again; the browser pauses the
// page itself, so there it does not wait.
void PauseBriefly();

}  // namespace hw

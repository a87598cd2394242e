#pragma once
// The running game as a whole: opening links in the player's browser, asking
// the main loop to stop, and run-wide settings the main loop reads.

#include <string>
#include <vector>

namespace hw {

class Application {
public:
    // Hands an http:// or https:// link to the desktop's opener ("xdg-open").
    // Anything else (other schemes, whitespace, control characters) is refused
    // with a warning. The opener runs without a shell and gets the link as one
    // argument. True when the opener was started; it is not waited for.
    static bool OpenURL(const std::string& url);
    // The program and leading arguments the link is appended to; empty restores
    // the default.
    static void SetUrlOpener(std::vector<std::string> argvPrefix);

    // Asks the main loop to stop after this frame. The first status asked for
    // is kept, so a later Quit(0) cannot hide an earlier failure.
    static void Quit(int status = 0);
    static bool IsQuitRequested();
    static int QuitStatus();
    static void ResetQuitForTesting();

    // Frames per second the main loop aims for; -1 (the default) is unlimited.
    // Zero and negative values mean unlimited.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // No window, no sound device: set for servers, tests and recorded runs.
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace hw

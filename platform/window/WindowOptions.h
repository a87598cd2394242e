#pragma once
// How the game's window opens and what a windowed run does besides playing.

#include <string>

namespace hw {

struct WindowOptions {
    std::string title = "Hearthwork";
    int width = 1280;   // window size in screen points (the drawable may be larger on high-DPI)
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool hidden = false;      // no window on screen (screenshot runs, tests)
    bool vsync = true;
    // When set, a PNG of the frame is written once `screenshotAt` seconds of
    // real time have run, and the run ends after it when quitAfterScreenshot.
    std::string screenshotFile;
    double screenshotAt = 0;
    bool quitAfterScreenshot = true;
    // Stop after this many frames (negative: run until quit).
    long maxFrames = -1;
    // A font file for UI text; empty: DejaVu Sans from the system's fonts.
    std::string fontPath;
    // No sound device even with a window (the null output).
    bool mute = false;
    float volume = 1;  // the player's master volume, 0..1
    // Above 0: the game seconds each frame steps, whatever the real time taken.
    double fixedStep = 0;
    // Stop the game (frames, sound) while the window is in the background.
    bool pauseInBackground = true;
};

}  // namespace hw

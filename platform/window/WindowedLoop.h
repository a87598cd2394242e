#pragma once
// A windowed run of a world: the window, the renderer, the sound output and
// the developer overlay, and the frame loop that drives them.
//
//   hw::WindowOptions options;            // from the command line
//   int status = hw::RunWindowed(world, options, [&] { /* once a frame */ });
//
// RunWindowed opens the window (on a machine without a display it prints one
// line suggesting --headless and returns 3), makes the world draw, then
// steps it with the real time elapsed, honouring
// Application::targetFrameRate(), until the window closes, the game asks to
// quit (its status is returned), maxFrames have run, or the screenshot asked
// for is written (status 0, or 1 when it could not be written). While open,
// the console's `screenshot` command writes the frame through the renderer.
//
// WindowedLoop is the same in steps, for tests and benchmarks.

#include <functional>
#include <memory>
#include <string>

#include "platform/window/WindowOptions.h"

namespace hw {

class World;
class Window;
class GlRenderSystem;
class SoundOutput;
class DevOverlay;

class WindowedLoop {
public:
    explicit WindowedLoop(World& world);
    ~WindowedLoop();
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;

    // Opens everything; false with `error` (and `noDisplay` when there is no display at all).
    // `whileOpening` runs on a thread of its own while the window and its GL context
    // open (first, where there are no threads), and has ended when Open returns: it
    // may use the world, the assets and the log, never SDL, GL, the screen or the cursor.
    bool Open(const WindowOptions& options, std::string& error, bool* noDisplay = nullptr,
              const std::function<void()>& whileOpening = {});
    // One frame: events, the world's step with `realDelta` seconds (negative:
    // the real time since the last frame), the overlay, the picture shown.
    // False when the window was closed.
    bool Frame(double realDelta = -1);
    // Frames until something ends the run; returns the exit status.
    int Run(const std::function<void()>& perFrame = {});
    void Close();

    // Writes the last frame as a PNG.
    bool Capture(const std::string& file, std::string& error);

    Window* window() const;
    GlRenderSystem* renderer() const;
    SoundOutput* sound() const;
    DevOverlay* overlay() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Exit status when the window cannot open for want of a display.
inline constexpr int kNoDisplayStatus = 3;

// `whileOpening` runs as in WindowedLoop::Open; when it returns false the run ends
// there with status 1 (it says why), whether or not the window opened.
int RunWindowed(World& world, const WindowOptions& options, std::function<void()> perFrame = {},
                const std::function<bool()>& whileOpening = {});

}  // namespace hw

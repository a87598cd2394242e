// A scene in a real window (under Xvfb) resized to 1x1, minimised and restored,
// then back to a normal size: every frame must run, nothing may be logged as an
// error, and the last frame must still be captured as a picture.
//   reliability_window ASSET_ROOT SCENE PNG
// Exits 77 (skipped) where no window can open.

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/gl/GlTypes.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/render/Screen.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowedLoop.h"

// Drives one scene through a fixed run of window sizes and states on a real SDL window, counting
// faults instead of stopping at the first. It exits 0 with no faults, 1 with faults or an
// unloadable scene, and 2 on bad usage. The log capture is created before the scene loads and read
// after the inner block has destroyed the loop and the world, so errors from loading and teardown
// count too.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: reliability_window ASSET_ROOT SCENE PNG\n");
        return 2;
    }
    hw::AssetDatabase::SetRoot(argv[1]);
    hw::RegisterPlatformTypes();
    hw::RegisterGlTypes();
    hw::LogCapture log;
    int faults = 0;
    {
        hw::World world;
        hw::SceneSystem& scenes = hw::AddEngineSystems(world);
        if (!scenes.LoadScene(argv[2])) {
            std::printf("the scene did not load\n");
            return 1;
        }
        // Declared after the world, so it is destroyed before the world it was built on.
        hw::WindowedLoop loop(world);
        hw::WindowOptions options;
        options.width = 640;
        options.height = 360;
        options.mute = true;
        std::string error;
        bool noDisplay = false;
        if (!loop.Open(options, error, &noDisplay)) {
            std::printf("no window here: %s\n", error.c_str());
            return 77;
        }
        auto* window = static_cast<SDL_Window*>(loop.window()->nativeWindow());
        // A stage of 30 frames covers half a second of game time. A closed window ends only its
        // own stage; the later stages still run.
        auto frames = [&](const char* stage, int n) {
            for (int i = 0; i < n; ++i)
                if (!loop.Frame(1.0 / 60)) {
                    std::printf("%s: the window closed\n", stage);
                    ++faults;
                    return;
                }
            std::printf("%-10s %d frames, screen %dx%d, in background: %s\n", stage, n,
                        hw::Screen::width(), hw::Screen::height(),
                        loop.window()->inBackground() ? "yes" : "no");
        };
        frames("opened", 20);
        SDL_SetWindowSize(window, 1, 1);
        frames("1x1", 30);
        if (hw::Screen::width() < 1 || hw::Screen::height() < 1) {
            std::printf("the screen size fell below 1x1\n");
            ++faults;
        }
        SDL_MinimizeWindow(window);
        frames("minimised", 30);
        SDL_RestoreWindow(window);
        // The last size asked for was 1x1, so restoring alone would not bring back a normal size
        // for the capture.
        SDL_SetWindowSize(window, 640, 360);
        frames("restored", 30);
        if (!loop.Capture(argv[3], error)) {
            std::printf("the restored frame could not be captured: %s\n", error.c_str());
            ++faults;
        }
    }
    size_t errors = log.Count(hw::LogLevel::Error);
    for (const hw::LogEntry& e : log.Entries())
        if (e.level == hw::LogLevel::Error) std::printf("logged: %s\n", e.text.c_str());
    // However many errors were logged, they add a single fault.
    if (errors > 0) ++faults;
    std::printf("%s\n", faults == 0 ? "the window survived 1x1 and minimising" : "the window run found faults");
    return faults == 0 ? 0 : 1;
}

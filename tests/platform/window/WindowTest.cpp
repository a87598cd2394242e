// The window itself: the screen size follows the drawable, F11 toggles
// fullscreen, a locked cursor turns on relative mouse, and a machine without
// a display gets one line of advice instead of a window.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/input/Cursor.h"
#include "platform/objects/World.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"
#include "platform/window/WindowedLoop.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that is already set, so the tests can be pointed at a real
        // display from outside. It comes before Open because SDL reads the variable when its video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PinGlDriver();
        hw::WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.width = 640;
        o.height = 400;
        std::string why;
        // Skipping in SetUp means the test body does not run, but TearDown still does.
        if (!window.Open(o, why)) GTEST_SKIP() << "no window here: " << why;
    }
    // The lock state is global and would otherwise carry over into the next test.
    void TearDown() override { hw::Cursor::SetLockState(hw::CursorLockMode::None); }
    SDL_Window* Native() { return static_cast<SDL_Window*>(window.nativeWindow()); }
    hw::Window window;
};

TEST_F(WindowTest, ScreenFollowsTheDrawableSize) {
    EXPECT_EQ(hw::Screen::width(), window.drawableWidth());
    EXPECT_EQ(hw::Screen::height(), window.drawableHeight());
    EXPECT_EQ(window.drawableWidth(), 640);
    // The resize is checked after PollEvents, which is where the window takes in SDL's events and
    // passes the new size on.
    SDL_SetWindowSize(Native(), 800, 500);
    window.PollEvents();
    EXPECT_EQ(hw::Screen::width(), 800);
    EXPECT_EQ(hw::Screen::height(), 500);
}

TEST_F(WindowTest, F11TogglesFullscreenAndLockedCursorIsRelative) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    // SDL copies the event into its queue, so the same one can be pushed again for the second
    // press.
    SDL_PushEvent(&e);
    window.PollEvents();
    EXPECT_TRUE(window.fullscreen());
    SDL_PushEvent(&e);
    window.PollEvents();
    EXPECT_FALSE(window.fullscreen());

    // The offscreen driver has no relative mouse; where there is one, locking turns it on.
    const bool relative = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    // Turned off after the probe, so that relative mode found on later can only come from the
    // lock.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    window.PollEvents();
    EXPECT_EQ(SDL_GetRelativeMouseMode() == SDL_TRUE, relative);
    hw::Cursor::SetLockState(hw::CursorLockMode::None);
    window.PollEvents();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST(WindowlessMachine, SaysSoInOneLineAndSuggestsHeadless) {
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    // A process of its own, since the run clears environment variables and its exit status is part
    // of what is checked.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(err[1], 2);
        close(err[0]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        hw::World world;
        // _exit leaves without running the exit handlers and buffers inherited from the test
        // program.
        _exit(hw::RunWindowed(world, {}));
    }
    // The parent's copy of the write end has to go, or the read below would never reach end of
    // file.
    close(err[1]);
    std::string text;
    char buf[512];
    // Reads to the end before waiting, so a child with much to say cannot block on a full pipe.
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), hw::kNoDisplayStatus);
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    // The first newline has to be the last character.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
}

}  // namespace
}  // namespace hwtest

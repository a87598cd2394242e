// A windowed run as the game binary makes it: the screenshot asked for on
// the command line, the console's screenshot command, and the overlay on F1.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/audio/AudioListener.h"
#include "platform/console/ConsoleHooks.h"
#include "platform/device/Application.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"
#include "platform/overlay/DevOverlay.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

// Runs the reference scene in a hidden window, first through hw::RunWindowed as a whole run and
// then frame by frame through the OverlayTest fixture. The whole runs check the exit status, the
// screenshot file and the frame pacing. The fixture tests push SDL events or call the overlay
// directly, run a few frames, and look at pixels, the overlay's log, the frame count or the
// listener's pause state. Where no window can be opened the tests are skipped, not failed.
TEST(WindowedRun, WritesTheScreenshotAskedForThenStops) {
    ReferenceRun run;
    run.Build();
    ASSERT_TRUE(run.scenes->LoadScene("scenes/Reference.json"));
    hw::testing::TempDir dir;
    hw::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.mute = true;
    o.screenshotFile = dir.File("at.png");
    o.screenshotAt = 0.3;
    o.maxFrames = 600;  // a bound, should the screenshot never come
    long frames = 0;
    int status = hw::RunWindowed(*run.world, o, [&] { ++frames; });
    // Whether there is a display is known only once RunWindowed has tried, so the skip comes after
    // the run.
    if (status == hw::kNoDisplayStatus) GTEST_SKIP() << "no window here";
    EXPECT_EQ(status, 0);
    // Reaching 600 would mean that maxFrames ended the run, not the screenshot.
    EXPECT_LT(frames, 600) << "the run ends with its screenshot";
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(hw::ReadPng(o.screenshotFile, w, h, rgba, error)) << error;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(hw::GetConsoleScreenshotter(), nullptr) << "the hook goes with the window";
}

TEST(WindowedRun, KeepsToTheTargetFrameRate) {
    ReferenceRun run;
    run.Build();
    hw::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.mute = true;
    o.maxFrames = 12;
    hw::Application::SetTargetFrameRate(20);
    // The time measured includes opening the window, so only a lower bound can be checked.
    auto start = std::chrono::steady_clock::now();
    int status = hw::RunWindowed(*run.world, o);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The target is static; it is put back before the skip and the checks, so no way out leaves
    // later tests slowed.
    hw::Application::SetTargetFrameRate(-1);
    if (status == hw::kNoDisplayStatus) GTEST_SKIP() << "no window here";
    EXPECT_EQ(status, 0);
    // 12 frames have 11 gaps between them, and 11 / 20 is 0.55 seconds.
    EXPECT_GT(seconds, 11 / 20.0) << "12 frames at 20 a second take over half a second";
}

// Opens and loads a fresh reference run for each test. The run owns the loop, and the tests reach
// the overlay and the window through it.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!run.Open(why)) GTEST_SKIP() << why;
        ASSERT_TRUE(run.Load());
    }
    // The window's own picture at a point given from the top left.
    std::array<int, 3> WindowPixel(int x, int yFromTop) {
        unsigned char px[4] = {};
        // Framebuffer 0 is the window itself, and its back buffer holds what has been drawn but
        // not yet shown.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        // GL counts rows from the bottom: with a height of 720, 200 from the top is row 519.
        glReadPixels(x, hw::Screen::height() - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }
    ReferenceRun run;
};

TEST_F(OverlayTest, F1ShowsItOverTheGame) {
    hw::DevOverlay& overlay = *run.loop->overlay();
    ASSERT_TRUE(overlay.ok());
    EXPECT_FALSE(overlay.visible());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F1;
    SDL_PushEvent(&e);
    run.Frames(2);
    EXPECT_TRUE(overlay.visible());
    // Every kind of field shows in the inspector: vectors, colours, enums, records, lists, assets.
    for (const char* path : {"Red Box", "Sparks", "Canvas/Title Panel/Title", "Main Camera", "Bunting"}) {
        ASSERT_TRUE(run.Find(path)) << path;
        // Drawing is the test here: beyond finding each object nothing is asserted, so a field the
        // inspector cannot handle shows up as a crash.
        overlay.Select(run.Find(path));
        overlay.Draw();
    }
    if (const char* shots = std::getenv("HW_SHOT_DIR")) {  // the game with the overlay, for a person to look at
        run.world->Step(1.0 / 60);
        overlay.Draw();
        std::vector<std::uint8_t> rgba(static_cast<size_t>(hw::Screen::width() * hw::Screen::height() * 4));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, hw::Screen::width(), hw::Screen::height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::string error;
        hw::WritePng(std::string(shots) + "/overlay.png", hw::Screen::width(), hw::Screen::height(), rgba, error);
    }

    // Its object tree window sits at the top left, over the title panel.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, hw::Screen::width(), hw::Screen::height());
    // Magenta replaces the game's picture, so any other colour at the point checked comes from the
    // overlay.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.Draw();
    auto shown = WindowPixel(150, 200);
    overlay.SetVisible(false);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.Draw();
    auto hidden = WindowPixel(150, 200);
    // A hidden overlay must leave the cleared colour untouched even though Draw is called.
    EXPECT_EQ(hidden, (std::array<int, 3>{255, 0, 255}));
    EXPECT_NE(shown, hidden);
}

TEST_F(OverlayTest, ConsoleRunsCommandsAndScreenshotsThroughTheRenderer) {
    hw::testing::TempDir dir;
    // The command has to finish its work before it returns, as the file is read back straight away
    // with no frame in between.
    run.loop->overlay()->RunCommand("screenshot " + dir.File("console.png"));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(hw::ReadPng(dir.File("console.png"), w, h, rgba, error)) << error;
    run.loop->overlay()->RunCommand("no-such-command");
    // The log must name the unknown command as well as report an error.
    EXPECT_NE(run.loop->overlay()->log().find("no-such-command"), std::string::npos);
    EXPECT_NE(run.loop->overlay()->log().find("error"), std::string::npos) << run.loop->overlay()->log();
}

}  // namespace
}  // namespace hwtest

namespace hwtest {
namespace {

// Losing focus or being minimised stops the game (no frames, no sound) until it is
// back in front; a window that never hears about focus keeps running.
TEST_F(OverlayTest, TheGameStandsStillWhileTheWindowIsInTheBackground) {
    auto pushWindowEvent = [this](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // The event carries this window's id, as SDL's own window events do.
        e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(run.loop->window()->nativeWindow()));
        SDL_PushEvent(&e);
    };
    // The pause state is static, so it starts from a known value; the test expects the same value
    // back on return.
    hw::AudioListener::SetPause(false);
    run.Frames(2);
    const int before = hw::Time::frameCount();
    EXPECT_GT(before, 0);

    for (Uint8 away : {Uint8{SDL_WINDOWEVENT_FOCUS_LOST}, Uint8{SDL_WINDOWEVENT_MINIMIZED}}) {
        pushWindowEvent(away);
        // One frame lets the loop take the event in; the count is read after that, and three more
        // frames must not move it.
        run.Frames(1);
        const int paused = hw::Time::frameCount();
        run.Frames(3);
        // int{away} prints the event as a number; a Uint8 would be printed as a character.
        EXPECT_EQ(hw::Time::frameCount(), paused) << int{away};
        EXPECT_TRUE(hw::AudioListener::pause());

        // Each way out has its own way back: focus lost is answered by focus gained, minimised by
        // restored.
        pushWindowEvent(away == SDL_WINDOWEVENT_FOCUS_LOST ? Uint8{SDL_WINDOWEVENT_FOCUS_GAINED}
                                                          : Uint8{SDL_WINDOWEVENT_RESTORED});
        run.Frames(3);
        EXPECT_GT(hw::Time::frameCount(), paused);
        EXPECT_FALSE(hw::AudioListener::pause()) << "the listener's own state comes back";
    }
}

}  // namespace
}  // namespace hwtest

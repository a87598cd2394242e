/*
 * Ties a window, renderer, sound output and developer overlay to a world and drives them frame by
 * frame. Open builds them, using side threads where there are any, and registers the renderer and
 * sound with the world through relays that hold weak pointers. Frame polls events, steps the
 * world, draws the overlay and swaps buffers, or idles while the game is in the background. Run
 * repeats Frame until something ends the run, and Close tears down in an order that keeps the GL
 * context alive until its users are gone.
 */
#include "platform/window/WindowedLoop.h"


#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/al/SoundOutput.h"
#include "platform/audio/AudioListener.h"
#include "platform/console/ConsoleHooks.h"
#include "platform/device/Application.h"
#include "platform/device/Threads.h"
#include "platform/gl/GlRenderSystem.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/overlay/DevOverlay.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/SystemRelay.h"
#include "platform/window/Window.h"

namespace hw {

namespace {

// Lets the console take screenshots through the renderer. It holds a plain reference, so it must
// be unregistered and destroyed before the renderer, as Close does.
class RendererScreenshotter : public ConsoleScreenshotter {
public:
    explicit RendererScreenshotter(const GlRenderSystem& r) : renderer_(r) {}
    bool Capture(const std::string& file, std::string& error) override {
        return renderer_.Capture(file, error);
    }

private:
    const GlRenderSystem& renderer_;
};

// Gives the console control of the overlay, again by plain reference, so it has to go before the
// overlay does.
class OverlaySwitch : public ConsoleOverlay {
public:
    explicit OverlaySwitch(DevOverlay& o) : overlay_(o) {}
    bool visible() const override { return overlay_.visible(); }
    bool SetVisible(bool visible) override {
        overlay_.SetVisible(visible);
        // Reads the state back, so the result tells whether the overlay really is as asked.
        return overlay_.visible() == visible;
    }
    std::string FrameTimes() const override { return overlay_.FrameTimes(); }

private:
    DevOverlay& overlay_;
};

}  // namespace

struct WindowedLoop::Impl {
    explicit Impl(World& w) : world(w) {}
    World& world;
    WindowOptions options;
    std::unique_ptr<Window> window;
    // The world's relays hold weak pointers to the renderer and the sound, so resetting these two
    // in Close ends them there, even though the world lives on.
    std::shared_ptr<GlRenderSystem> renderer;
    std::shared_ptr<SoundOutput> sound;
    std::unique_ptr<DevOverlay> overlay;
    std::unique_ptr<RendererScreenshotter> screenshotter;
    std::unique_ptr<OverlaySwitch> overlaySwitch;
    std::chrono::steady_clock::time_point last;
    bool started = false;
    int framesShown = 0;
    // The world's headless setting from before Open, put back by Close.
    bool wasHeadless = true;
    bool paused = false;
    bool listenerWasPaused = false;

    // The game stands still while the window is in the background: no frames, no
    // sound, and the player's progress saved in case the system ends the app there.
    void FollowBackground() {
        bool background = options.pauseInBackground && window->inBackground();
        // Acts only when the state changes, so the save and the log line happen once per pause and
        // not on every idle frame.
        if (background == paused) return;
        paused = background;
        if (paused) {
            // Read before the pause is forced on. If the game had already paused its sound,
            // resuming puts that pause back instead of starting the sound.
            listenerWasPaused = AudioListener::pause();
            AudioListener::SetPause(true);
            PlayerPrefs::Save();
            Debug::Log("Paused: the game is in the background");
        } else {
            AudioListener::SetPause(listenerWasPaused);
            Debug::Log("Resumed");
        }
    }
};

WindowedLoop::WindowedLoop(World& world) : impl_(std::make_unique<Impl>(world)) {}
WindowedLoop::~WindowedLoop() { Close(); }

bool WindowedLoop::Open(const WindowOptions& options, std::string& error, bool* noDisplay,
                        const std::function<void()>& whileOpening) {
    // Opening again first takes down the earlier window and its systems.
    Close();
    impl_->options = options;
    // Opening the window and its GL context loads and starts the GL driver and its
    // compiler: time the caller's own work and the sound device's search can share.
    // This thread touches neither the world nor the sound output until it has joined them.
    std::shared_ptr<SoundOutput> sound;
    // Captures the local pointer and the caller's options by reference, so the thread running it
    // must be joined before Open returns, on failure too.
    auto openSound = [&sound, &options] {
        sound = std::make_shared<SoundOutput>(options.mute ? SoundDevice::Null : SoundDevice::Auto);
        sound->SetMasterVolume(options.volume);
    };
    std::thread soundThread, sideThread;
    // The scene's textures are read beside the window's opening; their pixels can be
    // decoded beside it too, before the first frame uploads them.
    Texture2D::DecodeAhead(true);
    if constexpr (kHaveThreads) {
        if (whileOpening) sideThread = std::thread(whileOpening);
    } else {
        // Without threads the caller's work runs to its end here, before the window is made.
        if (whileOpening) whileOpening();
    }
    // Only once there is a display, so a machine without one hears nothing of sound devices.
    auto startSound = [&] {
        // Without threads this does nothing, and the sound is opened further down, after the
        // renderer.
        if constexpr (kHaveThreads) soundThread = std::thread(openSound);
    };
    impl_->window = std::make_unique<Window>();
    if (!impl_->window->Open(options, error, noDisplay, startSound)) {
        // Both threads may be running even though the window failed, as the sound starts before
        // the window is made. Destroying a std::thread that is still joinable ends the program, so
        // each is joined first. No relay has been added to the world yet, so there is none to
        // undo.
        if (sideThread.joinable()) sideThread.join();
        if (soundThread.joinable()) soundThread.join();
        impl_->window.reset();
        Texture2D::DecodeAhead(false);
        return false;
    }
    if (sideThread.joinable()) sideThread.join();
    RendererOptions ro;
    ro.fontPath = options.fontPath;
    impl_->renderer = std::make_shared<GlRenderSystem>(ro);
    impl_->renderer->SetPresentSize(impl_->window->drawableWidth(), impl_->window->drawableHeight());
    impl_->world.AddSystem<SystemRelay>(std::weak_ptr<EngineSystem>(impl_->renderer));
    // The join must come before the pointer is moved out, as the thread writes it. With no thread
    // to join, the sound is opened here instead.
    if (soundThread.joinable()) soundThread.join();
    else openSound();
    impl_->sound = std::move(sound);
    impl_->world.AddSystem<SystemRelay>(std::weak_ptr<EngineSystem>(impl_->sound));
    impl_->overlay = std::make_unique<DevOverlay>(impl_->world, impl_->window->nativeWindow(),
                                                  impl_->window->glContext());
    // The window's callbacks keep this raw pointer. Close destroys the overlay before the window,
    // with no events polled in between, so they are not called after it is gone.
    DevOverlay* overlay = impl_->overlay.get();
    impl_->window->SetOverlayToggle([overlay] { overlay->Toggle(); });
    impl_->window->SetRawEventHook([overlay](const void* e) { return overlay->HandleEvent(e); });

    impl_->screenshotter = std::make_unique<RendererScreenshotter>(*impl_->renderer);
    SetConsoleScreenshotter(impl_->screenshotter.get());
    impl_->overlaySwitch = std::make_unique<OverlaySwitch>(*overlay);
    SetConsoleOverlay(impl_->overlaySwitch.get());
    impl_->wasHeadless = impl_->world.headless();
    impl_->world.SetHeadless(false);
    // Makes the first Frame use a nominal delta, as there is no earlier frame to measure from.
    impl_->started = false;
    impl_->framesShown = 0;
    return true;
}

// The window pointer says whether anything is open, so a second call, or the destructor after an
// explicit Close, does nothing. The relays are not removed here; with their targets gone they pass
// nothing on.
void WindowedLoop::Close() {
    if (!impl_->window) return;
    // The console's pointer is cleared only if it is still this loop's own, so a screenshotter
    // registered later by someone else stays in place.
    if (GetConsoleScreenshotter() == impl_->screenshotter.get()) SetConsoleScreenshotter(nullptr);
    impl_->screenshotter.reset();
    if (GetConsoleOverlay() == impl_->overlaySwitch.get()) SetConsoleOverlay(nullptr);
    impl_->overlaySwitch.reset();
    impl_->world.SetHeadless(impl_->wasHeadless);
    // Before the GL context goes: everything that holds GL objects.
    impl_->overlay.reset();
    impl_->renderer.reset();
    impl_->sound.reset();
    impl_->window.reset();
    Texture2D::DecodeAhead(false);
}

// When the window is asked to close, the frame is still stepped and shown, and false is returned
// afterwards. A closed loop returns false at once.
bool WindowedLoop::Frame(double realDelta) {
    if (!impl_->window) return false;
    auto now = std::chrono::steady_clock::now();
    if (realDelta < 0) {
        // The first frame has no predecessor and counts as a sixtieth of a second, so time spent
        // loading doesn't reach the world.
        realDelta = impl_->started ? std::chrono::duration<double>(now - impl_->last).count() : 1.0 / 60.0;
    }
    impl_->started = true;
    impl_->last = now;
    bool open = impl_->window->PollEvents();
    impl_->FollowBackground();
    if (impl_->paused) {
        // Nothing runs, so no time passes for the game either.
        PauseBriefly();
        // Moves the clock along while paused. After ten seconds in the background, the first
        // measured delta covers only the time since the last idle pass, not the ten seconds.
        impl_->last = std::chrono::steady_clock::now();
        return open;
    }
    // Polling may have resized the window, so the size is passed on after the events and before
    // the step.
    impl_->renderer->SetPresentSize(impl_->window->drawableWidth(), impl_->window->drawableHeight());
    impl_->world.Step(realDelta);
    // The overlay comes after the world's step and before the swap, so it lands on top of this
    // frame's picture.
    impl_->overlay->RecordFrame(realDelta, impl_->renderer->lastRenderSeconds());
    impl_->overlay->Draw();
    impl_->window->SwapBuffers();
    // The scene named at the start is drawn in the second frame: textures it has not
    // drawn by then are decoded when first drawn, not held decoded until then.
    if (++impl_->framesShown == 2) Texture2D::DecodeAhead(false);
    return open;
}

// Returns 1 straight away when no window is open.
int WindowedLoop::Run(const std::function<void()>& perFrame) {
    if (!impl_->window) return 1;
    const WindowOptions& o = impl_->options;
    bool shotPending = !o.screenshotFile.empty();
    bool shotFailed = false;
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    // One frame of the run; false when the run ends.
    auto frame = [&]() -> bool {
        // A positive fixedStep replaces the measured time: at 0.02, fifty frames step the world by
        // one second however long they took. Otherwise -1 asks Frame to measure.
        if (!Frame(o.fixedStep > 0 ? o.fixedStep : -1)) return false;
        if (perFrame) perFrame();
        ++frames;
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Elapsed time is real time even with a fixed step. With screenshotAt at 0 the first frame
        // is the one captured.
        if (shotPending && elapsed >= o.screenshotAt) {
            // Cleared before the attempt, so a failed capture isn't tried again on each later
            // frame.
            shotPending = false;
            std::string error;
            if (!Capture(o.screenshotFile, error)) {
                Debug::LogError("Screenshot " + o.screenshotFile + " failed: " + error);
                if (o.quitAfterScreenshot) {
                    shotFailed = true;
                    return false;
                }
            } else {
                Debug::Log("Screenshot written to " + o.screenshotFile);
            }
            if (o.quitAfterScreenshot) return false;
        }
        if (Application::IsQuitRequested()) return false;
        // Checked after the frame has run: with maxFrames at 3, the third frame makes 3 >= 3 and
        // ends the run. A negative limit never does.
        return !(o.maxFrames >= 0 && frames >= o.maxFrames);
    };
    // The status is worked out by a callback, so it reflects a failed screenshot or a quit status
    // set during the frames.
    return RunFrames(frame, [&] { return shotFailed ? 1 : Application::QuitStatus(); });
}

bool WindowedLoop::Capture(const std::string& file, std::string& error) {
    if (!impl_->renderer) {
        error = "no window is open";
        return false;
    }
    return impl_->renderer->Capture(file, error);
}

// These four return null while closed, and what they return is destroyed by Close.
Window* WindowedLoop::window() const { return impl_->window.get(); }
GlRenderSystem* WindowedLoop::renderer() const { return impl_->renderer.get(); }
SoundOutput* WindowedLoop::sound() const { return impl_->sound.get(); }
DevOverlay* WindowedLoop::overlay() const { return impl_->overlay.get(); }

int RunWindowed(World& world, const WindowOptions& options, std::function<void()> perFrame,
                const std::function<bool()>& whileOpening) {
    WindowedLoop loop(world);
    std::string error;
    bool noDisplay = false;
    bool sideOk = true;
    std::function<void()> side;
    // Open joins its side thread before returning, so sideOk can be read afterwards without a
    // lock. An empty whileOpening leaves side empty, and Open then skips it.
    if (whileOpening) side = [&sideOk, &whileOpening] { sideOk = whileOpening(); };
    const bool open = loop.Open(options, error, &noDisplay, side);
    // Tested before the window's own result, so a failure in the caller's work decides the status
    // even when the window failed too. If the window did open, the loop's destructor closes it.
    if (!sideOk) return 1;
    if (!open) {
        if (noDisplay) {
            std::fprintf(stderr, "hearthwork: no display to open a window on; run with --headless\n");
            return kNoDisplayStatus;
        }
        std::fprintf(stderr, "hearthwork: the window could not open: %s\n", error.c_str());
        return 1;
    }
    return loop.Run(perFrame);
}

}  // namespace hw

/*
 * Opens an SDL window with a GL context and turns SDL's event queue into game input. Window's
 * methods work on one Impl, where a null window pointer means closed. Open builds the video
 * subsystem, the window and the context in that order, and Close takes down whatever part of that
 * exists. Each PollEvents drains the queue, passing an event through background tracking,
 * resizing, shortcut keys and the raw hook before SdlInput gets it, then ticks the controller and
 * applies the cursor state.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include "platform/gl/GlApi.h"

#include <cstdlib>
#include <cstring>

#include "platform/input/Cursor.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/window/SdlInput.h"

namespace hw {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // True only when Open itself started SDL's video. If video was already running, Close leaves
    // the subsystem to whoever started it.
    bool ownsSdl = false;
    bool fullscreen = false;
    int drawableW = 0, drawableH = 0;
    SdlInput input;
    RawEventHook hook;
    std::function<void()> overlayToggle;
    // The cursor state last handed to SDL, so that ApplyCursor calls SDL only on a change.
    CursorLockMode appliedLock = CursorLockMode::None;
    bool appliedVisible = true;
    Uint64 lastTick = 0;
    // Why the game is in the background; it starts in front, as a window with no
    // window manager never hears that it has focus.
    bool focusLost = false, minimised = false, appBackground = false;

    // Each cause of being in the background has its own flag, and only its own events clear it.
    // Say a focus loss and a minimise arrive: both flags are set. A restore clears only minimised,
    // so inBackground stays true until the focus gain comes as well.
    void Track(const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
                default: break;
            }
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
            appBackground = true;
        if (e.type == SDL_APP_DIDENTERFOREGROUND) appBackground = false;
    }

    // Window size is in points and drawable size in pixels. The input needs both to scale the
    // mouse, while Screen gets pixels only.
    void RefreshSizes() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        input.SetSizes(ww, wh, drawableW, drawableH);
        Screen::SetSize(drawableW, drawableH);
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window);
        // The display's DPI is scaled by pixels per point: 96 DPI with 1280 points shown on 2560
        // pixels gives 192. If the display or its DPI can't be read, Screen keeps the value it
        // had.
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            Screen::SetDpi(ddpi * (ww > 0 ? static_cast<float>(drawableW) / static_cast<float>(ww) : 1));
    }

    void ApplyCursor() {
        CursorLockMode lock = Cursor::lockState();
        bool visible = Cursor::visible();
        if (lock != appliedLock) {
            // Only Locked switches to relative motion; every mode other than None grabs the
            // pointer for the window.
            SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
            SDL_SetWindowGrab(window, lock != CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
            appliedLock = lock;
        }
        if (visible != appliedVisible) {
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
            appliedVisible = visible;
        }
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

// An open window returns true at once, without applying the new options or calling displayFound.
// Each later failure fills error and leaves no window or context behind.
bool Window::Open(const WindowOptions& options, std::string& error, bool* noDisplay,
                  const std::function<void()>& displayFound) {
    if (noDisplay) *noDisplay = false;
    if (impl_->window) return true;
    // Follow the system's DPI rather than letting it scale a low-resolution picture.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a display server there is nothing to open; asking SDL would only
    // add its drivers' complaints to the one line the player gets.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER skips this check, so SDL can run with neither display
    // variable set.
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
        if (noDisplay) *noDisplay = true;
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The second try leaves out game controllers, so a failure there doesn't cost the player
        // the window.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0 &&
            SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display (") + SDL_GetError() + ")";
            if (noDisplay) *noDisplay = true;
            return false;
        }
        impl_->ownsSdl = true;
    }
    // SDL falls back to its offscreen driver when there is no display; that is
    // only wanted when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && std::strcmp(asked, "offscreen") == 0)) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
        if (noDisplay) *noDisplay = true;
        Close();
        return false;
    }
    // The returns above never reach this call, but those below come after it. A caller that starts
    // work here must be ready to finish it when Open returns false.
    if (displayFound) displayFound();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl::kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into pictures of its own with their own depth; the window
    // only shows the finished one, so a depth and stencil buffer of its size would
    // be held for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (gl::kWindowDevicePixels) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back by itself: 0 by 600 opens as 1280 by 600.
    int w = options.width > 0 ? options.width : 1280;
    int h = options.height > 0 ? options.height : 720;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl_->window) {
        error = std::string("the window could not be made (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string(gl::kGlEs ? "no WebGL 2 context (" : "no OpenGL 3.3 core context (") +
                SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Major and minor are packed into one number for the comparison, so 3.3 becomes 33.
    if (gl::ContextVersion() < gl::kGlMajor * 10 + gl::kGlMinor) {
        error = "the OpenGL driver offers less than version 3.3";
        Close();
        return false;
    }
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    impl_->fullscreen = options.fullscreen;
    impl_->RefreshSizes();
    // These fields outlive Close. Without the reset, a lock left over from an earlier window would
    // look already applied and the new window would never be grabbed.
    impl_->appliedLock = CursorLockMode::None;
    impl_->appliedVisible = true;
    impl_->ApplyCursor();
    impl_->lastTick = SDL_GetPerformanceCounter();
    SDL_StartTextInput();
    Debug::Log(std::string("Window open: ") + std::to_string(impl_->drawableW) + "x" +
               std::to_string(impl_->drawableH) + " pixels, " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Also serves as Open's cleanup, so it copes with a missing window or context. The controllers go
// first, while SDL is still running, then the context before its window, and SDL last. Nulling the
// pointers keeps a second call from deleting them again.
void Window::Close() {
    if (!impl_) return;
    impl_->input.Shutdown();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->context = nullptr;
    impl_->window = nullptr;
    if (impl_->ownsSdl) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        impl_->ownsSdl = false;
    }
}

bool Window::isOpen() const { return impl_->window != nullptr; }

bool Window::inBackground() const {
    return impl_->focusLost || impl_->minimised || impl_->appBackground;
}

// A request to quit doesn't stop the loop: the remaining events, the controller tick and the
// cursor are still handled, and false is returned at the end.
bool Window::PollEvents() {
    if (!impl_->window) return false;
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) keepGoing = false;
        impl_->Track(e);
        // SDL sends SDL_QUIT by itself only when the last window closes, so the close event is
        // checked too.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) keepGoing = false;
        // A move to another display counts as well, since its DPI and pixel scale may differ.
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED ||
                                          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            impl_->RefreshSizes();
        // Key repeats are left out, or holding F11 would flip fullscreen back and forth.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Scancode sc = e.key.keysym.scancode;
            bool altEnter = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) &&
                            (e.key.keysym.mod & KMOD_ALT);
            if (sc == SDL_SCANCODE_F11 || altEnter) {
                SetFullscreen(!impl_->fullscreen);
                if (altEnter) continue;  // not an Enter press for the game
            }
            if (sc == SDL_SCANCODE_F1 && impl_->overlayToggle) impl_->overlayToggle();
        }
        // By now tracking, resizing and the shortcuts have run, so a hook that takes the event
        // can't hide a focus or size change from the window.
        if (impl_->hook && impl_->hook(&e)) continue;
        impl_->input.Handle(e);
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - impl_->lastTick) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    impl_->lastTick = now;
    // A long stall counts as a quarter second at most. At kStickLookSpeed, 800 pixels a second, a
    // two-second hitch then turns the look by up to 200 pixels instead of 1600.
    impl_->input.Tick(dt > 0.25f ? 0.25f : dt);
    // A lock or visibility change the game makes during a frame takes effect here, at the next
    // poll.
    impl_->ApplyCursor();
    return keepGoing;
}

void Window::SwapBuffers() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

int Window::drawableWidth() const { return impl_->drawableW; }
int Window::drawableHeight() const { return impl_->drawableH; }
bool Window::fullscreen() const { return impl_->fullscreen; }

// On failure the fullscreen flag keeps its old value, so the next toggle asks for the same change
// again. On success the sizes are refreshed at once instead of waiting for the resize event.
void Window::SetFullscreen(bool on) {
    if (!impl_->window) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
        return;
    }
    impl_->fullscreen = on;
    impl_->RefreshSizes();
}

// An empty function removes the hook; PollEvents tests for that before calling.
void Window::SetRawEventHook(RawEventHook hook) { impl_->hook = std::move(hook); }
void Window::SetOverlayToggle(std::function<void()> toggle) { impl_->overlayToggle = std::move(toggle); }
// Null while closed. The window keeps ownership, so the pointer is good only until Close.
void* Window::nativeWindow() const { return impl_->window; }
void* Window::glContext() const { return impl_->context; }

}  // namespace hw

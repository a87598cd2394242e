#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, made
// current on the calling thread. It keeps hw::Screen in step with the
// drawable size (pixels, so high-DPI screens get their full resolution),
// feeds the input layer's queue with keyboard, mouse, wheel, touch and game
// controller events, toggles fullscreen on F11 and Alt+Enter, and follows the
// Cursor's lock mode (relative mouse while locked).
//
// One Window at a time. Nothing here throws; Open reports failure through
// its error text and leaves the object closed.

#include <functional>
#include <memory>
#include <string>

#include "platform/window/WindowOptions.h"

namespace hw {

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` when no display or no GL 3.3 context can be had.
    // `noDisplay` is set when the cause is that there is no display at all.
    // `displayFound` is called once a display is known to be there, before the window
    // and its GL context are made (the slow part).
    bool Open(const WindowOptions& options, std::string& error, bool* noDisplay = nullptr,
              const std::function<void()>& displayFound = {});
    void Close();
    bool isOpen() const;

    // Reads every pending event. False once the window was asked to close (or the
    // system is ending the app).
    bool PollEvents();
    // True from a lost focus, a minimise or the app going to the background until
    // the window is in front again.
    bool inBackground() const;
    void SwapBuffers();

    int drawableWidth() const;
    int drawableHeight() const;
    bool fullscreen() const;
    void SetFullscreen(bool on);

    // Sees each raw event before the game does (the developer overlay); when it
    // returns true the game does not get the event. `sdlEvent` is an SDL_Event.
    using RawEventHook = std::function<bool(const void* sdlEvent)>;
    void SetRawEventHook(RawEventHook hook);
    // Called for F1 (the overlay's toggle); the key still reaches the game.
    void SetOverlayToggle(std::function<void()> toggle);

    // The SDL window and GL context, for code inside the platform layer.
    void* nativeWindow() const;
    void* glContext() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw

#pragma once
// The developer overlay (F1): the object tree with each object's components
// and their registered fields (edited in place through the type registry),
// the console (commands run through the console's runner, output kept in a
// scrolling log), and frame times. Drawn over the game's picture with its
// own GUI library; while it is shown and wants the keyboard or mouse, the
// game does not get those events. F5 while it is shown reloads the scene from
// disk with the player where they stood (SceneSystem::HotReload). The console's
// `overlay on|off` shows and hides it from a scenario too, and prints its frame times.
//
// Needs the window's GL context current, like the renderer.

#include <memory>
#include <string>

namespace hw {

class World;
class SceneObject;

class DevOverlay {
public:
    // `sdlWindow` and `glContext` are the window's (Window::nativeWindow / glContext).
    DevOverlay(World& world, void* sdlWindow, void* glContext);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool ok() const;
    bool visible() const;
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!visible()); }
    // What F5 does; false when there is no scene system or the scene does not read.
    bool ReloadScene();

    // True when the overlay keeps the event (an SDL_Event) from the game.
    bool HandleEvent(const void* sdlEvent);
    // Frame time of the whole frame and of the renderer, seconds.
    void RecordFrame(double frameSeconds, double renderSeconds);
    // The frame-time graph's figures as one line (the console's `overlay` prints it).
    std::string FrameTimes() const;
    // Draws into the window's default framebuffer, when visible.
    void Draw();

    // Shows this object in the inspector (as a click in the tree does).
    void Select(const SceneObject* object);

    // Runs one console line as if typed; its output joins the overlay's log.
    void RunCommand(const std::string& line);
    const std::string& log() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw

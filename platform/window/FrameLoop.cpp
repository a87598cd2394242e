#include "platform/window/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/device/Application.h"
#include "platform/store/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/stack.h>
#endif

namespace hw {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()> loopFrame;
std::function<int()> loopFinish;

// emscripten_set_main_loop leaves main by throwing, and the exception handlers
// on the way out reset the stack pointer to main's caller: the next callback
// would build its frames over the caller's live locals. Once main has returned
// (in the page's post-run step, before any event or frame callback), the stack
// pointer is set back to where the loop was entered, for good.
EM_JS(void, hw_keep_loop_stack, (uintptr_t sp), {
    addOnPostRun(function() { stackRestore(sp); });
});

EM_JS(void, hw_run_ended, (int status), {
    if (Module["hwRunEnded"]) Module["hwRunEnded"](status);
});

// When the first frame has been drawn, in the page's clock (for its timings).
EM_JS(void, hw_first_frame, (), {
    if (!Module["hwFirstFrame"]) Module["hwFirstFrame"] = performance.now();
});

bool drawnOne = false;

void Tick() {
    bool more = loopFrame();
    if (!drawnOne) {
        drawnOne = true;
        hw_first_frame();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    // What the native exit saves on its way out (a page never runs that far).
    PlayerPrefs::Save();
    hw_run_ended(loopFinish ? loopFinish() : 0);
}

}  // namespace

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    loopFrame = std::move(frame);
    loopFinish = std::move(finish);
    hw_keep_loop_stack(emscripten_stack_get_current());
    emscripten_set_main_loop(Tick, 0, 1);
    return 0;  // not reached: the call above leaves main
}

void PauseBriefly() {}

#else

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    auto frameStart = std::chrono::steady_clock::now();
    while (frame()) {
        int fps = Application::targetFrameRate();
        if (fps > 0) {
            auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
            frameStart = std::max(due, std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        } else {
            frameStart = std::chrono::steady_clock::now();
        }
    }
    return finish ? finish() : 0;
}

void PauseBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

#endif

}  // namespace hw

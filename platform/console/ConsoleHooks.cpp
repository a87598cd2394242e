/*
 * Holds the one current input sink, screenshotter, overlay and command observer for the whole
 * process; each setter replaces the previous one.
 */
#include "platform/console/ConsoleHooks.h"

namespace hw {
namespace {
ConsoleInputSink* gSink = nullptr;
ConsoleScreenshotter* gShooter = nullptr;
ConsoleOverlay* gOverlay = nullptr;
// Built on first use, so it can be set even while other files' statics are still being
// initialised. The plain pointers need no such care.
ConsoleCommandObserver& Observer() {
    static ConsoleCommandObserver observer;
    return observer;
}
}  // namespace

void SetConsoleInputSink(ConsoleInputSink* sink) { gSink = sink; }
ConsoleInputSink* GetConsoleInputSink() { return gSink; }
void SetConsoleScreenshotter(ConsoleScreenshotter* screenshotter) { gShooter = screenshotter; }
ConsoleScreenshotter* GetConsoleScreenshotter() { return gShooter; }
void SetConsoleOverlay(ConsoleOverlay* overlay) { gOverlay = overlay; }
ConsoleOverlay* GetConsoleOverlay() { return gOverlay; }
void SetConsoleCommandObserver(ConsoleCommandObserver observer) { Observer() = std::move(observer); }
const ConsoleCommandObserver& GetConsoleCommandObserver() { return Observer(); }

}  // namespace hw

#include "platform/console/ConsoleHooks.h"

namespace hw {
namespace {
ConsoleInputSink* gSink = nullptr;
ConsoleScreenshotter* gShooter = nullptr;
}  // namespace

void SetConsoleInputSink(ConsoleInputSink* sink) { gSink = sink; }
ConsoleInputSink* GetConsoleInputSink() { return gSink; }
void SetConsoleScreenshotter(ConsoleScreenshotter* screenshotter) { gShooter = screenshotter; }
ConsoleScreenshotter* GetConsoleScreenshotter() { return gShooter; }

}  // namespace hw

// hearthwork: the game binary.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Engine.h"

namespace {

void PrintHelp() {
    std::printf(
        "Usage: hearthwork [--headless] [--frames N] [--dt SECONDS]\n"
        "\n"
        "  --headless     run without a window\n"
        "  --frames N     stop after N frames (headless)\n"
        "  --dt SECONDS   fixed real time per headless frame (default 1/60)\n"
        "  --help         show this text\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = 600;
    double dt = 1.0 / 60.0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hearthwork: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames") {
            char* end = nullptr;
            frames = std::strtol(next("--frames"), &end, 10);
            if (!end || *end || frames < 0) {
                std::fprintf(stderr, "hearthwork: --frames needs a whole number of at least 0\n");
                return 2;
            }
        } else if (arg == "--dt") {
            char* end = nullptr;
            dt = std::strtod(next("--dt"), &end);
            if (!end || *end || !(dt > 0 && dt <= 1)) {
                std::fprintf(stderr, "hearthwork: --dt needs seconds between 0 and 1\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "hearthwork: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (!headless) {
        std::fprintf(stderr,
                     "hearthwork: the window is not there yet; only headless runs exist. "
                     "Try: ./run --headless\n");
        return 1;
    }
    hw::World world;
    for (long f = 0; f < frames; ++f) world.Step(dt);
    std::printf("Ran %ld headless frames.\n", frames);
    return 0;
}

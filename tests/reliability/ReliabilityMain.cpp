// The reliability driver: runs the game binary the way a player and a hostile
// world would, and checks that the saves and the game survive it.
//   reliability CHECK name=value...   (see each check's file for its names)
// longonly=1 skips the check (status 77) unless $HW_RELIABILITY_LONG is set.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/reliability/Checks.h"

namespace reliability {

std::string Arg(const Args& args, const std::string& name, const std::string& def) {
    auto it = args.find(name);
    return it == args.end() ? def : it->second;
}

long ArgInt(const Args& args, const std::string& name, long def) {
    auto it = args.find(name);
    return it == args.end() ? def : std::strtol(it->second.c_str(), nullptr, 10);
}

long EnvInt(const char* name, long def) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : def;
}

bool FreshDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return std::filesystem::create_directories(path, ec) && !ec;
}

}  // namespace reliability

int main(int argc, char** argv) {
    using namespace reliability;
    if (argc < 2) {
        std::fprintf(stderr, "usage: reliability replay|crash|hostile|broken|soak name=value...\n");
        return 2;
    }
    Args args;
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        size_t eq = word.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "reliability: '%s' is not name=value\n", word.c_str());
            return 2;
        }
        args[word.substr(0, eq)] = word.substr(eq + 1);
    }
    std::string check = argv[1];
    if (Arg(args, "longonly") == "1" && !EnvInt("HW_RELIABILITY_LONG", 0)) {
        std::printf("runs in the long run only (./test --long)\n");
        return 77;
    }
    if (check == "replay") return ReplayCheck(args);
    if (check == "crash") return CrashCheck(args);
    if (check == "hostile") return HostileCheck(args);
    if (check == "broken") return BrokenCheck(args);
    if (check == "soak") return SoakCheck(args);
    std::fprintf(stderr, "reliability: no check '%s'\n", check.c_str());
    return 2;
}

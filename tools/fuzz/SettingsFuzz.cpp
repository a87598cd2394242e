// Fuzz target: any bytes as the settings file. Loading must never crash or hang,
// every value that comes out must lie in its range, and what the game writes back
// must load again to the same settings.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Debug.h"
#include "platform/settings/GameSettings.h"

namespace {

// Only the first letter of the name counts: "in" gives the input file, anything else the output
// file. The process id keeps fuzzers running side by side from overwriting each other's files.
const std::string& Path(const char* name) {
    static const std::string base = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/hw-settings-fuzz-" + std::to_string(getpid());
    }();
    static std::string a = base + "-in.toml", b = base + "-out.toml";
    return name[0] == 'i' ? a : b;
}

// Aborting is what makes libFuzzer record the current input as a crash.
[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    if (std::FILE* f = std::fopen(Path("in").c_str(), "wb")) {
        // An empty input still creates an empty file, but its data pointer may be null and is not
        // handed to fwrite.
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    hw::GameSettings s;
    hw::SettingsFile::Load(Path("in"), s);
    const auto& d = s.display;
    if (d.width < 320 || d.width > 7680 || d.height < 240 || d.height > 4320) Fault("display size out of range");
    if (d.quality < -1 || d.quality > 5) Fault("quality out of range");
    // Written as "not within range" because a NaN fails every comparison: it is caught here, while
    // a test for below 0 or above 1 would let it through.
    if (!(s.audio.volume >= 0 && s.audio.volume <= 1)) Fault("volume out of range");
    if (!(s.ads.fillRate >= 0 && s.ads.fillRate <= 1) || !(s.ads.latency >= 0) || !(s.ads.autoClose > 0))
        Fault("ad service numbers out of range");

    // A failed write ends the run without a fault, unlike a failed load of a file that was
    // written.
    if (!hw::SettingsFile::Write(Path("out"), s)) return 0;
    hw::GameSettings again;
    if (!hw::SettingsFile::Load(Path("out"), again)) Fault("the written file does not load");
    // The comparison is on formatted text, so it covers whatever Format puts out.
    if (hw::SettingsFile::Format(again) != hw::SettingsFile::Format(s))
        Fault("the written settings load back different");
    std::remove(Path("in").c_str());
    std::remove(Path("out").c_str());
    return 0;
}

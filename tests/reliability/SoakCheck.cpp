// soak: a monkey plays the scene with seeded random input (keys held and let go,
// the mouse, clicks, taps, the wheel) for a span of game time, while its resident
// memory is sampled. It must end well (no sanitizer report, no leak), log no
// error, and its memory must stop growing: the last third of the run may not
// rise above the middle third by more than max(8 MiB, 5%).
//   game= assets= scene= work= [seconds=150; $HW_RELIABILITY_SOAK_SECONDS overrides] [seed=1]

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/reliability/Checks.h"
#include "tests/reliability/GameRun.h"

namespace reliability {
namespace {

std::string MonkeyScenario(long frames, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    const char* keys[] = {"W", "A", "S", "D", "Space", "E", "R", "G", "Escape", "Tab", "M",
                          "Left Shift", "Alpha1", "Alpha2", "F", "Q"};
    constexpr int kKeys = sizeof(keys) / sizeof(keys[0]);
    std::vector<bool> held(kKeys, false);
    std::string s = "frames 1\n";
    long at = 0;
    while (at < frames) {
        int k = pick(kKeys);
        switch (pick(8)) {
            case 0:
            case 1:
                s += std::string(held[k] ? "keyup " : "keydown ") + "\"" + keys[k] + "\"\n";
                held[k] = !held[k];
                break;
            case 2:
                s += "mouse " + std::to_string(pick(400) - 200) + " " + std::to_string(pick(200) - 100) + "\n";
                break;
            case 3: s += "click " + std::to_string(pick(2)) + "\n"; break;
            case 4:
                s += "tap " + std::to_string(pick(1280)) + " " + std::to_string(pick(720)) + "\n";
                break;
            case 5: s += "scroll 0 " + std::to_string(pick(5) - 2) + "\n"; break;
            default: break;
        }
        int wait = 1 + pick(40);
        s += "frames " + std::to_string(wait) + "\n";
        at += wait;
    }
    for (int k = 0; k < kKeys; ++k)
        if (held[k]) s += std::string("keyup \"") + keys[k] + "\"\n";
    return s + "frames 2\n";
}

}  // namespace

int SoakCheck(const Args& args) {
    std::string work = Arg(args, "work");
    long seconds = EnvInt("HW_RELIABILITY_SOAK_SECONDS", ArgInt(args, "seconds", 150));
    long frames = seconds * 60;
    if (!FreshDir(work + "/save")) return 2;
    WriteFile(work + "/monkey.txt", MonkeyScenario(frames, static_cast<std::uint64_t>(ArgInt(args, "seed", 1))));
    std::vector<std::string> run = {"--headless", "--assets", Arg(args, "assets"), "--scene",
                                    Arg(args, "scene"), "--save-dir", work + "/save", "--seed", "1",
                                    "--scenario", work + "/monkey.txt"};
    std::vector<std::pair<double, long>> samples;
    double next = 0;
    auto watch = [&](pid_t pid, double t) {
        if (t < next) return;
        next = t + 0.02;  // a fast scene plays its 150 s in well under a second
        if (long kib = ResidentKiB(pid)) samples.push_back({t, kib});
    };
    // A small quarantine, so the sanitizer's own hold on freed memory levels off early.
    GameRun r = RunGame(Arg(args, "game"), run, work + "/run", -1, static_cast<double>(seconds) * 4 + 600,
                        {"ASAN_OPTIONS=quarantine_size_mb=16:detect_leaks=1"}, watch);
    int faults = 0;
    std::printf("%ld s of game time (%ld frames) of random input in %.1f s, %zu memory samples\n",
                seconds, frames, r.seconds, samples.size());
    if (r.status != 0) {
        std::printf("the run failed (status %d%s)\n", r.status, r.timedOut ? ", hung" : "");
        std::vector<std::string> err = Lines(r.err);
        for (size_t i = err.size() > 30 ? err.size() - 30 : 0; i < err.size(); ++i)
            std::printf("  | %s\n", err[i].c_str());
        ++faults;
    }
    int errors = 0;
    for (const std::string& line : Lines(r.err))
        if (line.find("[error]") != std::string::npos) {
            if (errors++ < 10) std::printf("logged: %s\n", line.c_str());
        }
    if (errors > 0) {
        std::printf("%d errors logged\n", errors);
        ++faults;
    }
    if (samples.size() >= 9) {
        size_t third = samples.size() / 3;
        long middle = 0, last = 0;
        for (size_t i = third; i < 2 * third; ++i) middle = std::max(middle, samples[i].second);
        for (size_t i = 2 * third; i < samples.size(); ++i) last = std::max(last, samples[i].second);
        long allowed = std::max(8L * 1024, middle / 20);
        std::printf("resident memory: first %ld KiB, highest in the middle third %ld KiB, in the last "
                    "third %ld KiB (allowed %ld more)\n",
                    samples.front().second, middle, last, allowed);
        if (last > middle + allowed) {
            std::printf("memory kept growing\n");
            ++faults;
        }
    } else {
        std::printf("too few memory samples to judge growth\n");
        ++faults;
    }
    std::printf("%s\n", faults == 0 ? "the monkey run held" : "the monkey run found faults");
    return faults == 0 ? 0 : 1;
}

}  // namespace reliability

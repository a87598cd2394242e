// The game binary as a player starts it, on "Gameplay": the time from the fork to its
// first frame (headless, and drawn in a window), and its peak memory over 60 s of play
// (headless, and in a window). Its standard output is a terminal, so a line it prints
// arrives when it is printed, not when the process exits.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/game/SceneRun.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The peak resident memory of the running game itself. The rusage of its exit would
// not do: a child forked from this process starts out holding this process's pages,
// and that peak stays on its record after the exec.
long PeakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct ProcessRun {
    double seconds = -1;  // from the fork to the mark
    double peakMb = 0;    // at the mark
    int status = -1;
};

// Runs the game until it exits. The mark is the first line that begins with `mark`
// or, with `quitAfter` seconds, that long after the fork, when it is asked to quit.
ProcessRun RunGame(const std::vector<std::string>& args, const std::string& mark, double quitAfter = 0) {
    ProcessRun out;
    std::vector<std::string> all = {HW_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || !::ptsname(master)) {
        if (master >= 0) ::close(master);
        return out;
    }
    const std::string slaveName = ::ptsname(master);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        if (slave >= 0) ::dup2(slave, 1);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 2);
        ::close(master);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) {
        ::close(master);
        return out;
    }
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::string printed;
    long peakKb = -1;
    bool asked = false;
    auto markNow = [&] {
        out.seconds = elapsed();
        peakKb = PeakKb(pid);
    };
    // Reading ends with EIO once the child's side of the terminal is closed.
    for (;;) {
        if (quitAfter > 0 && !asked && elapsed() >= quitAfter) {
            markNow();
            ::kill(pid, SIGTERM);  // a window's close
            asked = true;
        }
        if (asked && elapsed() > quitAfter + 20) ::kill(pid, SIGKILL);
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        printed.append(buffer, static_cast<size_t>(n));
        if (!mark.empty() && out.seconds < 0 &&
            (printed.rfind(mark, 0) == 0 || printed.find("\n" + mark) != std::string::npos))
            markNow();
    }
    ::close(master);
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return out;
    if (out.seconds < 0) markNow();
    out.peakMb = static_cast<double>(peakKb >= 0 ? peakKb : usage.ru_maxrss) / 1024.0;
    out.status = asked ? 0 : (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return out;
}

// The first frame the scene is drawn in is the second: it arrives at the end of the
// first. The scenario prints a line as soon as that frame is on the screen.
std::string FirstFrameScenario(const std::filesystem::path& dir) {
    const auto file = dir / "first-frame.txt";
    std::ofstream(file) << "frames 1\npref FirstFrameShown\nquit\n";
    return file.string();
}

void LoadGameplay(benchmark::State& state, bool cached, bool windowed) {
    const auto save = FreshDir(windowed ? "load-window" : "load");
    std::vector<std::string> args = {"--scene", "Gameplay", "--save-dir", save.string()};
    if (windowed) {
        args.insert(args.end(), {"--scenario", FirstFrameScenario(save)});
    } else {
        args.insert(args.end(), {"--headless", "--frames", "1"});
    }
    const std::string mark = windowed ? "absent" : "Ran ";
    // A first run bakes the navigation mesh into the save folder and writes the settings
    // file; in a window it also leaves the GL driver's compiled shaders in its disk cache,
    // as any earlier launch of the player's would (a first launch ever takes seconds more).
    if (cached && RunGame(args, mark).status != 0) return state.SkipWithError("Gameplay did not run");
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            std::filesystem::remove_all(save / "navmesh");
            state.ResumeTiming();
        }
        const ProcessRun r = RunGame(args, mark);
        if (r.status != 0) return state.SkipWithError("Gameplay did not run");
        state.SetIterationTime(r.seconds);
    }
    std::filesystem::remove_all(save);
}

void BM_GameplayLoadCached(benchmark::State& state) { LoadGameplay(state, true, false); }
void BM_GameplayLoadColdBake(benchmark::State& state) { LoadGameplay(state, false, false); }
void BM_GameplayFirstDrawnFrame(benchmark::State& state) {
    if (!getenv("DISPLAY")) return state.SkipWithError("no display for a window");
    LoadGameplay(state, true, true);
}

// 60 s of play: 3600 frames at 60 a second headless; a minute of the clock in a window.
void PeakMemory(benchmark::State& state, bool windowed) {
    const auto save = FreshDir(windowed ? "memory-window" : "memory");
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun r =
            windowed ? RunGame({"--scene", "Gameplay", "--save-dir", save.string()}, "", 60)
                     : RunGame({"--headless", "--scene", "Gameplay", "--frames", "3600", "--save-dir", save.string()}, "Ran ");
        if (r.status != 0) return state.SkipWithError("Gameplay did not run");
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakMb);
    }
    state.counters["peak_mb"] = peak;
    std::filesystem::remove_all(save);
}

void BM_GameplayPeakMemory(benchmark::State& state) { PeakMemory(state, false); }
void BM_GameplayPeakMemoryWindowed(benchmark::State& state) {
    if (!getenv("DISPLAY")) return state.SkipWithError("no display for a window");
    PeakMemory(state, true);
}

}  // namespace

BENCHMARK(BM_GameplayLoadCached)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_GameplayLoadColdBake)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_GameplayFirstDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_GameplayPeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
// One minute of real time: once, whatever the repetitions asked for.
BENCHMARK(BM_GameplayPeakMemoryWindowed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);

}  // namespace bench

// Drawn frames at 1280x720 (software GL under Xvfb here), each view against the
// reference room in the same rounds: a round draws the view for a while, then the
// reference room for as long; the row's figure is the median of the rounds' ratios,
// printed with its spread. The views live in processes of their own (Views.h), all
// set up together before the first round and kept until the run ends.
//   HW_BENCH_QUICK=1        five short rounds instead of seven long ones
//   HW_BENCH_SHOT_DIR=DIR   each view's picture as DIR/bench-NAME.png after its rounds

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "benchmarks/game/Views.h"

namespace bench {
namespace {

// ms() and perFrame() divide by frames, so they hold only for a round that Run accepted, which has
// at least one. 40 frames in 2 s of wall time give 50 ms.
struct Round {
    int frames = 0, draws = 0;
    double wall = 0, main = 0, all = 0, raster = 0;  // seconds
    double ms() const { return 1000 * wall / frames; }
    double perFrame(double s) const { return 1000 * s / frames; }
};

// Runs this same program again with --view and talks to it over two pipes, one line for each order
// and one for each answer. If the pipes or the path cannot be had, the streams stay null, and the
// methods report that as an empty answer.
class ViewProcess {
public:
    ViewProcess(const std::string& name, int width, int height) : name_(name) {
        int in[2], out[2];
        // Close-on-exec keeps views started later from inheriting these ends. A stray copy of the
        // write end would keep this view from seeing the end of its input.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        char self[4096] = {};
        // readlink adds no terminator; the zeroed buffer, read one byte short, supplies it.
        if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return;
        const std::string w = std::to_string(width), h = std::to_string(height);
        const char* log = getenv("HW_BENCH_LOG_DIR");
        const std::string logFile = log ? std::string(log) + "/view-" + name + "-" + w + ".log" : "/dev/null";
        pid_ = fork();
        if (pid_ == 0) {
            // The copies made by dup2 do not carry close-on-exec, so the view's input and output
            // outlive the exec.
            dup2(in[0], 0);
            dup2(out[1], 1);
            int err = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, 2);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            // A display of its own, as a player's game has: nothing else's window covers it.
            execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x720x24", self, "--view", name.c_str(),
                   w.c_str(), h.c_str(), static_cast<char*>(nullptr));
            // Reached only if xvfb-run could not be started; the view then runs directly, in the
            // environment it inherited.
            execl(self, self, "--view", name.c_str(), w.c_str(), h.c_str(), static_cast<char*>(nullptr));
            // _exit skips the exit handlers and the buffered output that the fork copied from the
            // parent.
            _exit(127);
        }
        // The parent gives up the child's ends. If it kept out[1], reading would wait for ever
        // after the view had died instead of finding the end of the file.
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~ViewProcess() {
        if (to_) {
            std::fputs("quit\n", to_);
            std::fclose(to_);
        }
        if (from_) std::fclose(from_);
        if (pid_ <= 0) return;
        // Up to 200 looks, 50 ms apart, give the view about 10 s to quit by itself. A view still
        // running after that gets SIGTERM and is waited for, so no zombie stays behind.
        for (int i = 0; i < 200 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(50000);
        if (kill(pid_, 0) == 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Blocks until the view's first line. It must come before Run or Shot, which would otherwise
    // take that line for their own answer.
    bool WaitReady(std::string& why) {
        std::string line = Answer();
        std::istringstream in(line);
        std::string word;
        in >> word >> pixelsInstancingChanges_;
        if (word == "ready") return true;
        why = name_ + ": " + (line.empty() ? "ended before it was ready" : line);
        return false;
    }
    bool Run(double seconds, int minFrames, Round& r, std::string& why) {
        Order("run " + std::to_string(seconds) + " " + std::to_string(minFrames));
        std::istringstream in(Answer());
        // The numbers are read in the order the view sends them: frames, wall, main, all, raster,
        // draws. A missing number or zero frames fails the round.
        if (in >> r.frames >> r.wall >> r.main >> r.all >> r.raster >> r.draws && r.frames > 0) return true;
        why = name_ + ": no round";
        return false;
    }
    bool Shot(const std::string& file, std::string& why) {
        Order("shot " + file);
        std::string line = Answer();
        if (line == "ok") return true;
        why = name_ + ": " + line;
        return false;
    }
    long pixelsInstancingChanges() const { return pixelsInstancingChanges_; }

private:
    void Order(const std::string& line) {
        if (!to_) return;
        std::fputs((line + "\n").c_str(), to_);
        // Output to a pipe is buffered; without the flush Answer could wait for a reply to an
        // order still lying here.
        std::fflush(to_);
    }
    // An empty result stands for a closed or missing stream, which the callers turn into a fault.
    std::string Answer() {
        char buffer[512];
        if (!from_ || !std::fgets(buffer, sizeof buffer, from_)) return "";
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        return line;
    }
    std::string name_;
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    long pixelsInstancingChanges_ = -1;
};

// Every view at 1280x720, and the hall at 640x360 too.
struct Pool {
    std::map<std::string, std::unique_ptr<ViewProcess>> views;
    std::map<std::string, std::string> faults;
    bool started = false;

    static std::string Key(const std::string& name, int width) { return name + "@" + std::to_string(width); }

    ViewProcess* Get(const std::string& name, int width, std::string& why) {
        // The first request starts every view, and only then waits for each, so they load side by
        // side. A view that fails is remembered with its reason and not tried again.
        if (!started) {
            started = true;
            for (const std::string& v : ViewNames())
                views[Key(v, 1280)] = std::make_unique<ViewProcess>(v, 1280, 720);
            views[Key("hall", 640)] = std::make_unique<ViewProcess>("hall", 640, 360);
            for (auto& [key, view] : views)
                if (std::string fault; !view->WaitReady(fault)) faults[key] = fault;
        }
        const std::string key = Key(name, width);
        if (faults.count(key)) {
            why = faults[key];
            return nullptr;
        }
        auto it = views.find(key);
        if (it == views.end()) {
            why = "no view " + key;
            return nullptr;
        }
        return it->second.get();
    }
};

Pool& Views() {
    static Pool pool;
    return pool;
}

// Takes a copy, so the caller's rounds keep their order. 1, 2, 3 and 10 give 2.5; an empty list
// gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

void Pair(benchmark::State& state, const char* view, int width, const char* reference, int referenceWidth) {
    const bool quick = getenv("HW_BENCH_QUICK") != nullptr;
    const int rounds = quick ? 5 : 7;
    const double seconds = quick ? 0.6 : 2.0;
    std::string why;
    ViewProcess* a = Views().Get(view, width, why);
    // The reference is asked for only if the view was found, so `why` keeps the first fault.
    ViewProcess* b = a ? Views().Get(reference, referenceWidth, why) : nullptr;
    if (!a || !b) return state.SkipWithError(why.c_str());
    std::vector<double> ratio, ms, refMs, mainMs, rasterMs, refMainMs, refRasterMs;
    int draws = 0;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            Round x, y;
            // Run returns once its view has answered, so the two draw in turn and not at the same
            // time.
            if (!a->Run(seconds, 10, x, why) || !b->Run(seconds, 10, y, why)) return state.SkipWithError(why.c_str());
            // Dividing within a round cancels a slowdown that lasts through both halves: 30 ms
            // against 20 ms is 1.5, and so is 60 against 40.
            ratio.push_back(x.ms() / y.ms());
            ms.push_back(x.ms());
            refMs.push_back(y.ms());
            mainMs.push_back(x.perFrame(x.main));
            rasterMs.push_back(x.perFrame(x.raster));
            refMainMs.push_back(y.perFrame(y.main));
            refRasterMs.push_back(y.perFrame(y.raster));
            draws = x.draws;
        }
        // The benchmark's own time is set to the median frame, in seconds: 25 ms goes in as 0.025.
        state.SetIterationTime(Median(ms) / 1000);
    }
    state.counters["ratio"] = Median(ratio);
    // The list is not empty here, since a failed round has already returned.
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["rounds"] = rounds;
    state.counters["ref_ms"] = Median(refMs);
    state.counters["main_cpu_ms"] = Median(mainMs);
    state.counters["raster_cpu_ms"] = Median(rasterMs);
    state.counters["ref_main_cpu_ms"] = Median(refMainMs);
    state.counters["ref_raster_cpu_ms"] = Median(refRasterMs);
    state.counters["draws"] = draws;
    state.counters["px_changed"] = static_cast<double>(a->pixelsInstancingChanges());
    if (double load[1]; getloadavg(load, 1) == 1) state.counters["load_avg"] = load[0];
    if (const char* dir = getenv("HW_BENCH_SHOT_DIR")) {
        auto file = [&](const char* name, int w) {
            // The width is added for other sizes, so the hall's two pictures get different names:
            // bench-hall.png and bench-hall-640.png.
            return std::string(dir) + "/bench-" + name + (w == 1280 ? "" : "-" + std::to_string(w)) + ".png";
        };
        if (!a->Shot(file(view, width), why) || !b->Shot(file(reference, referenceWidth), why))
            state.SkipWithError(why.c_str());
    }
}

void BM_DrawnHall(benchmark::State& s) { Pair(s, "hall", 1280, "reference", 1280); }
void BM_DrawnStreetNight(benchmark::State& s) { Pair(s, "street-night", 1280, "reference", 1280); }
void BM_DrawnLivingRoom(benchmark::State& s) { Pair(s, "living-room", 1280, "reference", 1280); }
void BM_DrawnChaseKitchen(benchmark::State& s) { Pair(s, "chase-kitchen", 1280, "reference", 1280); }
// The hall against itself with a quarter of the pixels: a ratio near 0.25 means the time goes with
// the pixels, near 1 that it hardly depends on them.
void BM_DrawnHall640(benchmark::State& s) { Pair(s, "hall", 640, "hall", 1280); }

}  // namespace

// Destroying the views asks each process to quit and waits for it. `started` stays true, so a
// later Get answers "no view" and starts nothing.
void StopViews() { Views().views.clear(); }

// Rounds of their own: once, whatever the repetitions asked for.
BENCHMARK(BM_DrawnHall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);
// Manual time is what makes SetIterationTime count; the clock would show the whole iteration, at
// least 7 rounds of two views at 2 s each, or 28 s, if each takes its full time.
BENCHMARK(BM_DrawnStreetNight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);
BENCHMARK(BM_DrawnLivingRoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);
BENCHMARK(BM_DrawnChaseKitchen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);
BENCHMARK(BM_DrawnHall640)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);

}  // namespace bench

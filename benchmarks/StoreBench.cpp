// What one save of the game costs (a door opening in a renovated house's store), next
// to the two simplest ways to make bytes durable: an fsync'd 4 KiB write, and
// rewriting a small key=value file then renaming it into place (as the goal states it:
// no fsync of the folder). All three run in one temporary folder on the same disk
// ($HW_BENCH_DIR, else the working folder: /tmp may be memory, where fsync costs
// nothing). Wall time is what counts here, not CPU time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("HW_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::current_path()) / "hw-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    bool Ok() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The store as a player's would be: 200 settings and, beside them, a renovated house's
// keys (a whole chain's play leaves about a hundred: doors, spent items, poses), saved once.
std::unique_ptr<hw::PrefsStore> FilledStore(const BenchDir& dir) {
    auto store = hw::PrefsStore::Open(dir.File("prefs.db"));
    if (!store->SavingEnabled()) return nullptr;
    for (int i = 0; i < 200; ++i) store->SetString("key." + std::to_string(i), "value");
    for (int i = 0; i < 60; ++i) store->SetInt("House/Items/Item" + std::to_string(i) + "#Gone", 1);
    for (int i = 0; i < 40; ++i) store->SetFloat("House/Items/Box" + std::to_string(i / 6) + "#Pos" + std::to_string(i), 1.5f);
    store->Save();
    return store;
}

// What the house saves when a door opens: its two keys, one transaction.
bool SaveDoorOpening(hw::PrefsStore& store, int n) {
    store.SetInt("House/Doors/Door_Garage#Locked", 0);
    store.SetInt("House/Doors/Door_Garage#Open", n % 2);
    return store.Save();
}

// The same 200 settings as a key=value file.
std::string WholeFileText() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "key." + std::to_string(i) + "=value\n";
    return text;
}

bool RawWrite(int fd, const std::string& block) {
    return pwrite(fd, block.data(), block.size(), 0) == static_cast<ssize_t>(block.size()) &&
           fsync(fd) == 0;
}

bool RewriteAndRename(const std::string& temp, const std::string& target, const std::string& text) {
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && WriteAll(fd, text) && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    return ok && std::rename(temp.c_str(), target.c_str()) == 0;
}

void BM_StoreFlush(benchmark::State& state) {
    BenchDir dir;
    if (!dir.Ok()) return state.SkipWithError("cannot make a temporary folder");
    auto store = FilledStore(dir);
    if (!store) return state.SkipWithError("the store cannot save here");

    int value = 0;
    for (auto _ : state)
        if (!SaveDoorOpening(*store, ++value)) return state.SkipWithError("Save() failed");
    state.counters["saves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RawWriteFsync4K(benchmark::State& state) {
    BenchDir dir;
    if (!dir.Ok()) return state.SkipWithError("cannot make a temporary folder");
    int fd = open(dir.File("raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return state.SkipWithError("cannot create the file");
    const std::string block(4096, 'x');
    for (auto _ : state) {
        if (!RawWrite(fd, block)) {
            state.SkipWithError("write or fsync failed");
            break;
        }
    }
    close(fd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
    state.counters["saves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Rewrite200Rename(benchmark::State& state) {
    BenchDir dir;
    if (!dir.Ok()) return state.SkipWithError("cannot make a temporary folder");
    const std::string target = dir.File("prefs.txt");
    const std::string temp = dir.File("prefs.txt.tmp");
    const std::string text = WholeFileText();

    for (auto _ : state) {
        if (!RewriteAndRename(temp, target, text)) {
            state.SkipWithError("rewrite failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["saves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The three side by side, taking turns every iteration (in a rotating order, so
// none always follows another's writes), so a disk that the other users of the
// machine slow down slows all three alike. The iterations fall into rounds long
// enough to hold two of the store's checkpoints (every 64 pages, a page a save
// here), which are counted; each figure is the median of its means per round, so
// one stalled round does not decide it.
// The store is measured as it is through a session: its first saves also grow
// the write-ahead log to its working size, once per session; those are the
// warm-up, and their mean is shown apart (first_saves_us).
constexpr int kRounds = 6;
constexpr int kPerRound = 128;
constexpr int kWarmUpSaves = 64;

void BM_StoreSaveBeside(benchmark::State& state) {
    BenchDir dir;
    if (!dir.Ok()) return state.SkipWithError("cannot make a temporary folder");
    auto store = FilledStore(dir);
    if (!store) return state.SkipWithError("the store cannot save here");
    int fd = open(dir.File("raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return state.SkipWithError("cannot create the file");
    const std::string block(4096, 'x');
    const std::string target = dir.File("prefs.txt"), temp = dir.File("prefs.txt.tmp");
    const std::string text = WholeFileText();

    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
    };
    int value = 0;
    auto save = [&] { return SaveDoorOpening(*store, ++value); };
    double firstSaves = 0;
    for (int i = 0; i < kWarmUpSaves; ++i) {
        auto t = Clock::now();
        if (!save()) {
            close(fd);
            return state.SkipWithError("Save() failed");
        }
        firstSaves += since(t);
    }
    if (!RawWrite(fd, block) || !RewriteAndRename(temp, target, text)) {
        close(fd);
        return state.SkipWithError("the references cannot write here");
    }

    std::vector<double> saveMeans, rawMeans, rewriteMeans;
    double sums[3] = {0, 0, 0};
    int iteration = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 3; ++turn) {
            int which = (iteration + turn) % 3;
            auto t = Clock::now();
            bool ok = which == 0   ? save()
                      : which == 1 ? RawWrite(fd, block)
                                   : RewriteAndRename(temp, target, text);
            sums[which] += since(t);
            if (!ok) {
                close(fd);
                return state.SkipWithError(which == 0   ? "Save() failed"
                                           : which == 1 ? "write or fsync failed"
                                                        : "rewrite failed");
            }
        }
        if (++iteration % kPerRound == 0) {
            saveMeans.push_back(sums[0] / kPerRound);
            rawMeans.push_back(sums[1] / kPerRound);
            rewriteMeans.push_back(sums[2] / kPerRound);
            sums[0] = sums[1] = sums[2] = 0;
        }
    }
    close(fd);
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    state.counters["save_us"] = median(saveMeans);
    state.counters["raw_us"] = median(rawMeans);
    state.counters["rewrite_us"] = median(rewriteMeans);
    state.counters["first_saves_us"] = firstSaves / kWarmUpSaves;
}

}  // namespace

BENCHMARK(BM_StoreSaveBeside)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds * kPerRound);
BENCHMARK(BM_StoreFlush)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWriteFsync4K)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rewrite200Rename)->UseRealTime()->Unit(benchmark::kMicrosecond);

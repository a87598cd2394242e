// Runs every benchmark, then prints the ratios between rows measured in this run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Benchmarks run through a reporter that prints the usual console table and also keeps the real
// time of each successful measurement, in nanoseconds, under its row name. After the run, main
// asks that same reporter for the ratios between chosen pairs of rows. Asked earlier, it would
// find an empty map and print only the heading.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregates and failed runs are left out; with repetitions, the last measurement of a
        // name replaces the earlier ones.
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                realTimeNs_[r.benchmark_name()] = r.GetAdjustedRealTime() * ToNs(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        struct Pair {
            const char* name;
            const char* reference;
        };
        const Pair pairs[] = {
            {"BM_StoreFlush", "BM_RawWriteFsync4K"},
            {"BM_StoreFlush", "BM_Rewrite200Rename"},
            {"BM_ComponentUpdate10k", "BM_IdleFrame10k"},
            {"BM_RaycastOurs", "BM_RaycastBullet"},
        };
        std::printf("\n%-28s %-28s %10s\n", "figure", "reference (same run)", "ratio");
        for (const Pair& p : pairs) {
            auto a = realTimeNs_.find(p.name), b = realTimeNs_.find(p.reference);
            // A filtered run may lack either row; the pair is then skipped, as is a reference time
            // that cannot be divided by.
            if (a == realTimeNs_.end() || b == realTimeNs_.end() || b->second <= 0) continue;
            std::printf("%-28s %-28s %10.2f\n", p.name, p.reference, a->second / b->second);
        }
    }

private:
    // Rows may use different units: 250 us becomes 250 * 1e3 = 250000 ns.
    static double ToNs(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kNanosecond: break;
        }
        return 1;
    }
    std::map<std::string, double> realTimeNs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

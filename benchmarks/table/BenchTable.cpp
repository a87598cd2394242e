// Reads the benchmark binaries' JSON results (medians of repeated runs) and
// prints the figures the game is held to: each beside its reference from the
// same run, the goal, and whether it holds. Writes the table as JSON too.
//   bench_table OUT.json RESULTS.json...
// Exits 0 when every goal holds, 1 when one misses, 2 when a figure is missing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Where the figures were taken: the machine is shared, so its load is part of the result.
struct Machine {
    std::string cpu;
    int cpus = 0;
    std::vector<std::string> loads;  // each results file's load average at its start
};

struct Measure {
    double ms = 0;
    std::map<std::string, double> counters;
};

double ToMs(double value, const std::string& unit) {
    if (unit == "ns") return value / 1e6;
    if (unit == "us") return value / 1e3;
    if (unit == "s") return value * 1e3;
    return value;
}

std::string WithoutNaN(std::string text) {
    for (const char* bad : {"-nan", "-NaN", "NaN", "nan"}) {
        const std::string token = std::string(": ") + bad;
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), ": null");
    }
    return text;
}

// Medians where the run was repeated, else the single run.
std::map<std::string, Measure> Read(const std::vector<std::string>& files, Machine& machine) {
    std::map<std::string, Measure> single, median;
    for (const std::string& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The library writes NaN for the spread of a counter that is zero in every
        // repetition, which is not JSON; those aggregates are never read here.
        nlohmann::json doc = nlohmann::json::parse(WithoutNaN(text), nullptr, false);
        if (doc.is_discarded() || !doc.contains("benchmarks")) {
            std::fprintf(stderr, "bench_table: %s is not a benchmark result\n", file.c_str());
            continue;
        }
        if (doc.contains("context")) {
            const auto& c = doc["context"];
            machine.cpus = c.value("num_cpus", machine.cpus);
            if (c.contains("load_avg") && c["load_avg"].is_array() && !c["load_avg"].empty()) {
                char load[96];
                std::snprintf(load, sizeof load, "%s %.1f", std::filesystem::path(file).stem().c_str(),
                              c["load_avg"][0].get<double>());
                machine.loads.push_back(load);
            }
        }
        for (const auto& b : doc["benchmarks"]) {
            if (b.value("error_occurred", false)) {
                std::fprintf(stderr, "bench_table: %s: %s\n", b.value("name", "?").c_str(),
                             b.value("error_message", "").c_str());
                continue;
            }
            Measure m;
            m.ms = ToMs(b.value("real_time", 0.0), b.value("time_unit", "ns"));
            for (const auto& [key, value] : b.items())
                if (value.is_number() && key != "real_time" && key != "cpu_time" &&
                    key != "iterations" && key != "repetitions" && key != "repetition_index" &&
                    key != "threads" && key != "family_index" && key != "per_family_instance_index")
                    m.counters[key] = value.get<double>();
            // "BM_Name/min_time:2.000/real_time": the family name is what rows ask for.
            std::string name = b.value("run_name", b.value("name", ""));
            name = name.substr(0, name.find('/'));
            std::string aggregate = b.value("aggregate_name", "");
            if (aggregate == "median")
                median[name] = m;
            else if (aggregate.empty() && !single.count(name))
                single[name] = m;
        }
    }
    for (auto& [name, m] : median) single[name] = m;
    return single;
}

struct Row {
    std::string figure, reference, shown, goal;
    std::optional<double> value;
    bool holds = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_table OUT.json RESULTS.json...\n");
        return 2;
    }
    std::vector<std::string> files(argv + 2, argv + argc);
    Machine machine;
    const std::map<std::string, Measure> m = Read(files, machine);
    {
        std::ifstream cpuinfo("/proc/cpuinfo");
        for (std::string line; std::getline(cpuinfo, line);)
            if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
                machine.cpu = line.substr(line.find(':') + 2);
                break;
            }
    }
    auto ms = [&](const char* name) -> std::optional<double> {
        auto it = m.find(name);
        if (it == m.end()) return std::nullopt;
        return it->second.ms;
    };
    auto counter = [&](const char* name, const char* key) -> std::optional<double> {
        auto it = m.find(name);
        if (it == m.end() || !it->second.counters.count(key)) return std::nullopt;
        return it->second.counters.at(key);
    };
    constexpr double kFrame60 = 1000.0 / 60.0;
    std::vector<Row> rows;
    char text[160];
    auto ratio = [&](std::string figure, std::string reference, std::optional<double> a,
                     std::optional<double> b, double goal, std::string extra = "") {
        Row r{std::move(figure), std::move(reference), "missing", "", std::nullopt, false};
        std::snprintf(text, sizeof text, "<= %.2f", goal);
        r.goal = text;
        if (a && b && *b > 0) {
            r.value = *a / *b;
            r.holds = *r.value <= goal;
            std::snprintf(text, sizeof text, "%.3f (%.3f ms / %.3f ms)%s", *r.value, *a, *b, extra.c_str());
            r.shown = text;
        }
        rows.push_back(r);
    };
    auto absolute = [&](std::string figure, std::optional<double> v, double goal, const char* unit,
                        std::string extra = "") {
        Row r{std::move(figure), "-", "missing", "", std::nullopt, false};
        std::snprintf(text, sizeof text, "< %.0f %s", goal, unit);
        r.goal = text;
        if (v) {
            r.value = *v;
            r.holds = *v < goal;
            std::snprintf(text, sizeof text, "%.1f %s%s", *v, unit, extra.c_str());
            r.shown = text;
        }
        rows.push_back(r);
    };

    ratio("Gameplay headless frame", "60 Hz frame (16.7 ms)", ms("BM_GameplayFrame"), kFrame60, 0.03);
    std::string copied;
    if (auto c = counter("BM_GameplayFrameCrowded", "civilians"), b = counter("BM_GameplayFrameCrowded", "breakables"); c && b) {
        std::snprintf(text, sizeof text, "; %d civilians, %d breakables", static_cast<int>(*c), static_cast<int>(*b));
        copied = text;
    }
    ratio("Gameplay, 10x people and crockery", "Gameplay headless frame", ms("BM_GameplayFrameCrowded"),
          ms("BM_GameplayFrame"), 5.0, copied);
    std::string chasing;
    if (auto c = counter("BM_ChaseFrameGrannyChasing", "chasing_share")) {
        std::snprintf(text, sizeof text, "; chasing in %.0f%% of frames", *c * 100);
        chasing = text;
    }
    ratio("Chase frame, Granny chasing", "60 Hz frame (16.7 ms)", ms("BM_ChaseFrameGrannyChasing"), kFrame60, 0.02,
          chasing);
    std::string cold;
    if (auto c = ms("BM_GameplayLoadColdBake")) {
        std::snprintf(text, sizeof text, "; cold bake %.0f ms", *c);
        cold = text;
    }
    absolute("Gameplay load, start to first frame (mesh cached)", ms("BM_GameplayLoadCached"), 150, "ms", cold);
    // The three take turns within one benchmark; its counters are their means in microseconds.
    auto storeMs = [&](const char* key) -> std::optional<double> {
        auto us = counter("BM_StoreSaveBeside", key);
        return us ? std::optional<double>(*us / 1000.0) : std::nullopt;
    };
    // The first saves of a session also grow the store's log; they are not the row's figure.
    std::string firstSaves;
    if (auto f = storeMs("first_saves_us")) {
        std::snprintf(text, sizeof text, "; a session's first saves %.3f ms", *f);
        firstSaves = text;
    }
    ratio("Store Save() of a door opening (2 keys of 300)", "raw write+fsync of 4 KiB", storeMs("save_us"),
          storeMs("raw_us"), 1.5, firstSaves);
    ratio("Store Save() of a door opening (2 keys of 300)", "whole-file store (200 entries, fsync, rename)",
          storeMs("save_us"), storeMs("rewrite_us"), 0.5);
    std::string draws;
    if (auto a = counter("BM_GameplayDrawnFrame", "draws"), b = counter("BM_ReferenceDrawnFrame", "draws"); a && b) {
        std::snprintf(text, sizeof text, "; draws %d vs %d", static_cast<int>(*a), static_cast<int>(*b));
        draws = text;
    }
    ratio("Gameplay drawn frame 1280x720 (software GL)", "reference room drawn frame",
          ms("BM_GameplayDrawnFrame"), ms("BM_ReferenceDrawnFrame"), 4.0, draws);
    absolute("Peak resident memory, 60 s of Gameplay", counter("BM_GameplayPeakMemory", "peak_mb"), 150, "MB");

    bool allHold = true, anyMissing = false;
    nlohmann::json out = nlohmann::json::array();
    std::printf("\n%-50s | %-45s | %-9s | %-5s | %s\n", "figure", "reference (same run)", "goal", "holds", "measured");
    std::printf("%s\n", std::string(150, '-').c_str());
    for (const Row& r : rows) {
        const char* verdict = !r.value ? "?" : (r.holds ? "yes" : "NO");
        std::printf("%-50s | %-45s | %-9s | %-5s | %s\n", r.figure.c_str(), r.reference.c_str(),
                    r.goal.c_str(), verdict, r.shown.c_str());
        allHold = allHold && r.holds;
        anyMissing = anyMissing || !r.value;
        out.push_back({{"figure", r.figure}, {"reference", r.reference}, {"goal", r.goal},
                       {"value", r.value ? nlohmann::json(*r.value) : nlohmann::json(nullptr)},
                       {"measured", r.shown}, {"holds", r.holds}});
    }
    std::string loads;
    for (const std::string& l : machine.loads) loads += (loads.empty() ? "" : ", ") + l;
    std::printf("\nMachine: %d CPUs, %s; load average (1 min) at the start of each run: %s.\n"
                "Medians of repeated runs; each ratio's two figures come from the same run.\n",
                machine.cpus, machine.cpu.empty() ? "unknown CPU" : machine.cpu.c_str(),
                loads.empty() ? "unknown" : loads.c_str());
    nlohmann::json doc = {{"machine", {{"cpus", machine.cpus}, {"cpu", machine.cpu}, {"loads", machine.loads}}},
                          {"rows", out}};
    std::ofstream(argv[1]) << doc.dump(2) << "\n";
    std::printf("\nWritten to %s\n", argv[1]);
    return anyMissing ? 2 : (allHold ? 0 : 1);
}

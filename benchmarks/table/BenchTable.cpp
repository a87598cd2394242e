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
    // Stays empty when /proc/cpuinfo has no "model name" line; the closing summary then prints
    // "unknown CPU".
    std::string cpu;
    int cpus = 0;
    std::vector<std::string> loads;  // each results file's load average at its start
};

// One benchmark's real time, already converted to milliseconds, with the other numeric values its
// JSON entry carried.
struct Measure {
    double ms = 0;
    std::map<std::string, double> counters;
};

// Brings a time in the benchmark's own unit to milliseconds: 2500000 with "ns" gives 2.5. "ms",
// and a unit not listed here, passes through unchanged.
double ToMs(double value, const std::string& unit) {
    if (unit == "ns") return value / 1e6;
    if (unit == "us") return value / 1e3;
    if (unit == "s") return value * 1e3;
    return value;
}

// Turns a bare NaN value into null so the text parses: `"x": -nan` becomes `"x": null`. The token
// takes in the colon and one space, so "nan" inside a benchmark's name is left alone.
std::string WithoutNaN(std::string text) {
    for (const char* bad : {"-nan", "-NaN", "NaN", "nan"}) {
        const std::string token = std::string(": ") + bad;
        // The search resumes where the replacement was put; ": null" matches none of the tokens,
        // so the loop moves on and ends.
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), ": null");
    }
    return text;
}

// Medians where the run was repeated, else the single run.
std::map<std::string, Measure> Read(const std::vector<std::string>& files, Machine& machine) {
    // Kept apart until every file is read, so a median beats a single run whichever of them comes
    // first.
    std::map<std::string, Measure> single, median;
    for (const std::string& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The library writes NaN for the spread of a counter that is zero in every
        // repetition, which is not JSON; those aggregates are never read here.
        nlohmann::json doc = nlohmann::json::parse(WithoutNaN(text), nullptr, false);
        // With exceptions off, bad JSON gives a discarded value. A file that can't be opened reads
        // as empty text and ends up here too; the remaining files are still read.
        if (doc.is_discarded() || !doc.contains("benchmarks")) {
            std::fprintf(stderr, "bench_table: %s is not a benchmark result\n", file.c_str());
            continue;
        }
        if (doc.contains("context")) {
            const auto& c = doc["context"];
            // A later file's count replaces an earlier one's, and a file without the field keeps
            // what is there.
            machine.cpus = c.value("num_cpus", machine.cpus);
            if (c.contains("load_avg") && c["load_avg"].is_array() && !c["load_avg"].empty()) {
                char load[96];
                // Labels the first load figure with the file's stem: "out/gameplay.json" at 0.84
                // gives "gameplay 0.8". A long stem is cut to fit the buffer.
                std::snprintf(load, sizeof load, "%s %.1f", std::filesystem::path(file).stem().c_str(),
                              c["load_avg"][0].get<double>());
                machine.loads.push_back(load);
            }
        }
        for (const auto& b : doc["benchmarks"]) {
            // A failed benchmark leaves no measure behind, so rows that need it come out as
            // missing instead of showing a time of zero, unless another entry supplies it.
            if (b.value("error_occurred", false)) {
                std::fprintf(stderr, "bench_table: %s: %s\n", b.value("name", "?").c_str(),
                             b.value("error_message", "").c_str());
                continue;
            }
            Measure m;
            m.ms = ToMs(b.value("real_time", 0.0), b.value("time_unit", "ns"));
            // Counters sit in the same object as the library's own fields, so they are found by
            // exclusion. The nulls put in by WithoutNaN are not numbers and drop out here.
            for (const auto& [key, value] : b.items())
                if (value.is_number() && key != "real_time" && key != "cpu_time" &&
                    key != "iterations" && key != "repetitions" && key != "repetition_index" &&
                    key != "threads" && key != "family_index" && key != "per_family_instance_index")
                    m.counters[key] = value.get<double>();
            // "BM_Name/min_time:2.000/real_time": the family name is what rows ask for.
            std::string name = b.value("run_name", b.value("name", ""));
            // Without a slash, find gives npos and the whole name is kept. Runs that differ only
            // after the slash share one entry.
            name = name.substr(0, name.find('/'));
            // Aggregates other than the median are dropped. If a name turns up again, the last
            // median read wins, but the first single run does.
            std::string aggregate = b.value("aggregate_name", "");
            if (aggregate == "median")
                median[name] = m;
            else if (aggregate.empty() && !single.count(name))
                single[name] = m;
        }
    }
    // Medians overwrite single runs of the same name; names that have no median keep their single
    // run.
    for (auto& [name, m] : median) single[name] = m;
    return single;
}

// A line of the table. An empty value means the figure could not be worked out: it prints as "?",
// is written as null, and leaves holds false.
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
    char text[256];
    auto ratio = [&](std::string figure, std::string reference, std::optional<double> a,
                     std::optional<double> b, double goal, std::string extra = "") {
        Row r{std::move(figure), std::move(reference), "missing", "", std::nullopt, false};
        std::snprintf(text, sizeof text, "<= %g", goal);
        r.goal = text;
        if (a && b && *b > 0) {
            r.value = *a / *b;
            r.holds = *r.value <= goal;
            // Small ratios keep three figures, so one just past its goal does not print as on it.
            std::snprintf(text, sizeof text, *r.value < 0.1 ? "%.3g (%.3f ms / %.3f ms)%s" : "%.3f (%.3f ms / %.3f ms)%s",
                          *r.value, *a, *b, extra.c_str());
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

    // A drawn row: the median of its rounds' ratios, each round's two figures drawn one after the other.
    auto drawn = [&](std::string figure, std::string reference, const char* name, double goal) {
        Row r{std::move(figure), std::move(reference), "missing", "", std::nullopt, false};
        std::snprintf(text, sizeof text, "<= %g", goal);
        r.goal = text;
        auto c = [&](const char* key) { return counter(name, key).value_or(0); };
        if (auto v = counter(name, "ratio"); v && ms(name)) {
            r.value = *v;
            r.holds = *v <= goal;
            std::snprintf(text, sizeof text,
                          "%.2f (%.2f-%.2f in %d rounds; %.1f ms / %.1f ms); draws %d; CPU a frame: "
                          "main thread %.1f ms, rasteriser %.0f ms; load %.1f",
                          *v, c("ratio_min"), c("ratio_max"), static_cast<int>(c("rounds")), *ms(name),
                          c("ref_ms"), static_cast<int>(c("draws")), c("main_cpu_ms"), c("raster_cpu_ms"),
                          c("load_avg"));
            r.shown = text;
        }
        rows.push_back(r);
    };

    // The goals of the frame a player sees.
    drawn("Gameplay drawn, the hall by day, 1280x720", "reference room, same rounds", "BM_DrawnHall", 2.0);
    drawn("Gameplay drawn, the street at night, lamps lit", "reference room, same rounds", "BM_DrawnStreetNight", 2.0);
    drawn("Gameplay drawn, living room with placed furniture", "reference room, same rounds", "BM_DrawnLivingRoom", 2.0);
    drawn("Gameplay drawn at 640x360, the hall", "the hall at 1280x720, same rounds", "BM_DrawnHall640", 0.45);
    drawn("Chase drawn, the kitchen, Granny chasing", "reference room, same rounds", "BM_DrawnChaseKitchen", 1.5);
    ratio("Gameplay headless frame", "60 Hz frame (16.7 ms)", ms("BM_GameplayFrame"), kFrame60, 0.008);
    absolute("Peak resident memory, windowed Gameplay, 60 s", counter("BM_GameplayPeakMemoryWindowed", "peak_mb"), 150,
             "MB");
    absolute("Start to first drawn frame, windowed Gameplay", ms("BM_GameplayFirstDrawnFrame"), 200, "ms",
             "; navigation mesh cached");

    // The rest of the game's figures.
    std::string people;
    if (auto c = counter("BM_GameplayCiviliansX10", "civilians")) {
        std::snprintf(text, sizeof text, "; %d civilians", static_cast<int>(*c));
        people = text;
    }
    // Against the frame's budget: a ratio to the plain frame would fail whenever that
    // frame got faster. Its multiple of the plain frame is shown.
    if (auto x = ms("BM_GameplayCiviliansX10"), one = ms("BM_GameplayFrame"); x && one && *one > 0) {
        std::snprintf(text, sizeof text, "; %.1f times the Gameplay headless frame", *x / *one);
        people += text;
    }
    ratio("Gameplay, civilians x10", "60 Hz frame (16.7 ms)", ms("BM_GameplayCiviliansX10"), kFrame60, 0.02, people);
    auto chase = [&](const char* name) {
        auto c = [&](const char* key) { return counter(name, key).value_or(0); };
        if (!counter(name, "chases")) return std::string();
        std::snprintf(text, sizeof text, "; %d crockery, %d chases (%d caught), chasing %.0f%% of frames",
                      static_cast<int>(c("crockery")), static_cast<int>(c("chases")), static_cast<int>(c("catches")),
                      100 * c("chasing_share"));
        return std::string(text);
    };
    ratio("Chase headless frame, the chase played out", "60 Hz frame (16.7 ms)", ms("BM_ChaseFrame"), kFrame60, 0.02,
          chase("BM_ChaseFrame"));
    // Against the frame's budget, as the chase row: a ratio to the chase's own frame
    // would fail whenever that frame got faster. Its multiple of the chase is shown.
    std::string crockery = chase("BM_ChaseCrockeryX10");
    if (auto x = ms("BM_ChaseCrockeryX10"), one = ms("BM_ChaseFrame"); x && one && *one > 0) {
        std::snprintf(text, sizeof text, "; %.1f times the Chase headless frame", *x / *one);
        crockery += text;
    }
    ratio("Chase, crockery x10", "60 Hz frame (16.7 ms)", ms("BM_ChaseCrockeryX10"), kFrame60, 0.02, crockery);
    std::string cold;
    if (auto c = ms("BM_GameplayLoadColdBake")) {
        std::snprintf(text, sizeof text, "; cold bake %.0f ms", *c);
        cold = text;
    }
    absolute("Start to first frame, headless Gameplay (mesh cached)", ms("BM_GameplayLoadCached"), 150, "ms", cold);
    absolute("Peak resident memory, headless Gameplay, 60 s", counter("BM_GameplayPeakMemory", "peak_mb"), 150, "MB");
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

    bool allHold = true, anyMissing = false;
    nlohmann::json out = nlohmann::json::array();
    std::printf("\n%-53s | %-45s | %-9s | %-5s | %s\n", "figure", "reference (same run)", "goal", "holds", "measured");
    std::printf("%s\n", std::string(180, '-').c_str());
    for (const Row& r : rows) {
        const char* verdict = !r.value ? "?" : (r.holds ? "yes" : "NO");
        std::printf("%-53s | %-45s | %-9s | %-5s | %s\n", r.figure.c_str(), r.reference.c_str(),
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

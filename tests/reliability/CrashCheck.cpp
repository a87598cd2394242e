// crash: plays a scenario that keeps saving progress and kills the game with
// SIGKILL at random moments, then checks the store as the next run finds it:
// it opens, everything flushed before the last marker the game printed is there,
// and no value is half-written.
//   game= assets= scene= work= [kills=20, or $HW_RELIABILITY_KILLS] [seed=1] [manager=GameState] [steps=150]
//
// Each step spends 1 (Money, flushed by its writer), then names the profile after
// the new balance with a long string whose length and letters follow from the
// number (flushed too), then prints the balance: the marker. So the durable
// states form one known sequence, and a store holding anything off it, or a
// state from before the marker, is a fault.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/reliability/Checks.h"
#include "tests/reliability/GameRun.h"
#include "tests/reliability/StoreCheck.h"

namespace reliability {
namespace {

std::string NameFor(long n) {
    size_t length = 200 + static_cast<size_t>((n < 0 ? -n : n) * 7919 % 6000);
    return "p" + std::to_string(n) + ":" + std::string(length, static_cast<char>('a' + (n % 26 + 26) % 26));
}

struct State {
    long money = 0;
    std::string name;  // empty: absent
    bool operator==(const State& o) const { return money == o.money && name == o.name; }
};

std::string Describe(const State& s) {
    return "Money " + std::to_string(s.money) + ", ProfileName " +
           (s.name.empty() ? std::string("absent") : s.name.substr(0, s.name.find(':') + 1) + "<" +
                                                        std::to_string(s.name.size()) + " bytes>");
}

}  // namespace

int CrashCheck(const Args& args) {
    std::string game = Arg(args, "game"), work = Arg(args, "work");
    std::string manager = Arg(args, "manager", "GameState");
    long kills = ArgInt(args, "kills", EnvInt("HW_RELIABILITY_KILLS", 20)), steps = ArgInt(args, "steps", 150);
    std::mt19937_64 random(static_cast<std::uint64_t>(ArgInt(args, "seed", 1)));
    std::string save = work + "/save";
    if (!FreshDir(save)) return 2;
    std::vector<std::string> base = {"--headless", "--assets", Arg(args, "assets"), "--scene",
                                     Arg(args, "scene"), "--save-dir", save};

    // The fresh profile's balance, as the game shows it.
    State state{1000, ""};
    {
        WriteFile(work + "/probe.txt", "frames 1\nget " + manager + " AdvancedGameManager StartingMoneyAmount\n");
        auto probe = base;
        probe.insert(probe.end(), {"--scenario", work + "/probe.txt"});
        GameRun run = RunGame(game, probe, work + "/probe");
        auto lines = Lines(run.out);
        if (run.status != 0 || lines.empty()) {
            std::printf("the probe run failed (status %d):\n%s\n", run.status, run.err.c_str());
            return 1;
        }
        state.money = std::strtol(lines.back().c_str(), nullptr, 10);
    }

    long killed = 0, completed = 0, faults = 0, attempts = 0, markersSeen = 0, whileSaving = 0;
    double fullRun = -1;
    while (killed < kills && attempts < kills * 3 + 5) {
        ++attempts;
        // The durable states this run can pass through, in order.
        std::vector<State> sequence = {state};
        std::string scenario = "frames 1\n";
        for (long j = 1; j <= steps; ++j) {
            long money = state.money - j;
            scenario += "call " + manager + " AdvancedGameManager Spend 1\n";
            sequence.push_back({money, sequence.back().name});
            scenario += "call " + manager + " AdvancedGameManager Set_ProfileName \"" + NameFor(money) + "\"\n";
            sequence.push_back({money, NameFor(money)});
            scenario += "pref Money\nframes 1\n";
        }
        WriteFile(work + "/steps.txt", scenario);
        auto runArgs = base;
        runArgs.insert(runArgs.end(), {"--scenario", work + "/steps.txt"});
        // The first run goes to its end, to learn how long a whole run takes.
        // Most kills land while it saves, some while it starts (the store opening after the last kill).
        double at = fullRun < 0 ? -1 : std::uniform_real_distribution<double>(0.15, 1.0)(random) * fullRun;
        GameRun run = RunGame(game, runArgs, work + "/run", at, 300);
        if (fullRun < 0) fullRun = run.seconds;
        if (run.timedOut) {
            std::printf("run %ld hung\n", attempts);
            return 1;
        }
        if (!run.killed && run.status != 0) {
            std::printf("run %ld failed by itself (status %d):\n%s\n", attempts, run.status, run.err.c_str());
            return 1;
        }
        run.killed ? ++killed : ++completed;

        // The last marker: the balance after a step whose two flushes both returned.
        size_t markerIndex = 0;
        long markersThisRun = 0;
        for (const std::string& line : Lines(run.out)) {
            char* end = nullptr;
            long printed = std::strtol(line.c_str(), &end, 10);
            if (end == line.c_str() || *end) continue;
            for (size_t i = markerIndex; i < sequence.size(); ++i)
                if (sequence[i].money == printed && sequence[i].name == NameFor(printed)) markerIndex = i;
            ++markersSeen;
            ++markersThisRun;
        }
        if (run.killed && markersThisRun > 0) ++whileSaving;

        StoreDump dump = DumpStore(save + "/prefs.sqlite");
        std::string why;
        if (!dump.opened) {
            std::printf("kill %ld: the store does not open: %s\n", killed, dump.error.c_str());
            ++faults;
            break;
        }
        State found{state.money, ""};
        bool kindsOk = true;
        if (auto it = dump.values.find("Money"); it != dump.values.end()) {
            kindsOk = kindsOk && it->second.kind == 0;
            found.money = std::strtol(it->second.text.c_str(), nullptr, 10);
        }
        if (auto it = dump.values.find("ProfileName"); it != dump.values.end()) {
            kindsOk = kindsOk && it->second.kind == 2;
            found.name = it->second.text;
        }
        size_t foundIndex = sequence.size();
        for (size_t i = 0; i < sequence.size(); ++i)
            if (sequence[i] == found) foundIndex = i;
        if (!kindsOk || foundIndex == sequence.size()) {
            std::printf("run %ld (killed after %.2fs): the store holds %s, which no flush wrote\n",
                        attempts, run.seconds, Describe(found).c_str());
            ++faults;
        } else if (foundIndex < markerIndex) {
            std::printf("run %ld (killed after %.2fs): the store went back to %s, after %s was flushed\n",
                        attempts, run.seconds, Describe(found).c_str(),
                        Describe(sequence[markerIndex]).c_str());
            ++faults;
        } else if (!GameAcceptsStore(save, why)) {
            std::printf("run %ld: %s\n", attempts, why.c_str());
            ++faults;
        }
        state = found;
        if (faults > 0) break;
    }
    std::printf("%ld runs killed with SIGKILL (%ld of them while saving, the rest while starting) and "
                "%ld ran to their end (one run: %.2fs); %ld markers read; the store ended at %s\n",
                killed, whileSaving, completed, fullRun, markersSeen, Describe(state).c_str());
    if (killed < kills) {
        std::printf("only %ld of %ld runs could be killed before they ended\n", killed, kills);
        return 1;
    }
    std::printf("%s\n", faults == 0 ? "every reopened store held all that was flushed, nothing half-written"
                                    : "the store lost or mangled flushed progress");
    return faults == 0 ? 0 : 1;
}

}  // namespace reliability

// replay: plays a scripted session while recording it, then plays the recording
// from an empty save with the same seed, and checks that both runs left the same
// saved keys and end in the same state.
//   game= assets= scene= session= work= [seed=] [saves=0: the session saves nothing]
// The session's lines after a line "# end state" are gets that show the end
// state; they run after the recording too and must print the same.

#include <cstdio>
#include <string>
#include <vector>

#include "tests/reliability/Checks.h"
#include "tests/reliability/GameRun.h"
#include "tests/reliability/StoreCheck.h"

namespace reliability {

int ReplayCheck(const Args& args) {
    std::string game = Arg(args, "game"), work = Arg(args, "work"), session = Arg(args, "session");
    std::string seed = Arg(args, "seed", "7");
    // Both runs must start from an empty save, or keys left by an earlier check would enter the
    // comparison.
    if (!FreshDir(work + "/recorded") || !FreshDir(work + "/replayed")) return 2;
    // Shared by both runs, so scene, assets and seed are equal and only the save folder and the
    // scenario differ.
    std::vector<std::string> base = {"--headless", "--assets", Arg(args, "assets"), "--scene",
                                     Arg(args, "scene"), "--seed", seed};

    std::vector<std::string> endState;
    bool inEnd = false;
    for (const std::string& line : Lines(ReadFile(session) + "\n")) {
        // The marker line itself is not kept; everything after it is.
        if (line == "# end state") inEnd = true;
        else if (inEnd) endState.push_back(line);
    }
    // Counts the end-state lines expected to print one line each. Other lines there, such as
    // comments, are still replayed but add nothing to the count.
    size_t shown = 0;
    for (const std::string& line : endState)
        if (line.rfind("get ", 0) == 0 || line.rfind("pref ", 0) == 0) ++shown;

    std::string recording = work + "/recording.txt";
    auto args1 = base;
    // The session is played whole, its end-state lines included, so the first run prints its end
    // state last.
    args1.insert(args1.end(), {"--save-dir", work + "/recorded", "--scenario", session, "--record",
                               recording});
    GameRun first = RunGame(game, args1, work + "/recorded");
    if (first.status != 0) {
        std::printf("the scripted session failed (status %d):\n%s\n", first.status, first.err.c_str());
        return 1;
    }
    std::string recorded = ReadFile(recording);
    int inputLines = 0, commandLines = 0;
    for (const std::string& line : Lines(recorded)) {
        for (const char* c : {"keydown ", "keyup ", "mouse ", "button ", "touch ", "scroll ", "type "})
            if (line.rfind(c, 0) == 0) ++inputLines;
        for (const char* c : {"call ", "set ", "tp ", "lookat ", "load ", "timescale "})
            if (line.rfind(c, 0) == 0) ++commandLines;
    }
    std::printf("recorded %d input events and %d console commands in %zu lines\n", inputLines,
                commandLines, Lines(recorded).size());
    // Without any input event the second run would not exercise the replaying of input, so this
    // fails instead of passing emptily.
    if (inputLines == 0) {
        std::printf("the recording holds no input:\n%s\n", recorded.c_str());
        return 1;
    }

    std::string replay = work + "/replay.txt";
    std::string text = recorded;
    // Appended after the recording so that their answers are the last lines the replay prints,
    // where the comparison looks for them.
    for (const std::string& line : endState) text += line + "\n";
    WriteFile(replay, text);
    auto args2 = base;
    args2.insert(args2.end(), {"--save-dir", work + "/replayed", "--scenario", replay});
    GameRun second = RunGame(game, args2, work + "/replayed");
    if (second.status != 0) {
        std::printf("the replay failed (status %d):\n%s\n", second.status, second.err.c_str());
        return 1;
    }

    int faults = 0;
    StoreDump a = DumpStore(work + "/recorded/prefs.sqlite");
    StoreDump b = DumpStore(work + "/replayed/prefs.sqlite");
    if (!a.opened || !b.opened) {
        std::printf("a store did not open: %s / %s\n", a.error.c_str(), b.error.c_str());
        return 1;
    }
    // Two empty stores would compare as equal. A session meant to save nothing has to say so with
    // saves=0.
    if (a.values.empty() && Arg(args, "saves", "1") == "1") {
        std::printf("the session saved nothing, so the replay proves nothing\n");
        return 1;
    }
    // This pass finds keys that are missing from the replay or differ there; the next looks only
    // for keys the session lacks. No key is therefore counted twice.
    for (const auto& [key, value] : a.values) {
        auto it = b.values.find(key);
        if (it == b.values.end() || !(it->second == value)) {
            std::printf("saved key '%s': session %s, replay %s\n", key.c_str(), value.text.c_str(),
                        it == b.values.end() ? "absent" : it->second.text.c_str());
            ++faults;
        }
    }
    for (const auto& [key, value] : b.values)
        if (!a.values.count(key)) {
            std::printf("saved key '%s' only in the replay: %s\n", key.c_str(), value.text.c_str());
            ++faults;
        }
    std::printf("%zu saved keys compared\n", a.values.size());

    std::vector<std::string> outA = Lines(first.out), outB = Lines(second.out);
    // Also keeps the unsigned subtraction below from wrapping when a run printed fewer lines than
    // expected.
    if (outA.size() < shown || outB.size() < shown) {
        std::printf("the end state was not printed\n");
        return 1;
    }
    for (size_t i = 0; i < shown; ++i) {
        // Counts from the end: with 10 lines and `shown` at 3, indexes 7, 8 and 9 are compared.
        // Each run uses its own length, so differing amounts of earlier output do not shift the
        // pairs.
        const std::string& x = outA[outA.size() - shown + i];
        const std::string& y = outB[outB.size() - shown + i];
        std::printf("end state %zu: %s%s\n", i + 1, x.c_str(), x == y ? "" : (" / replay: " + y).c_str());
        if (x != y) ++faults;
    }
    std::printf("%s\n", faults == 0 ? "the replay reached the same end state"
                                    : "the replay differs from the session");
    return faults == 0 ? 0 : 1;
}

}  // namespace reliability

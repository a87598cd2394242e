// hostile: for every saved key of the game, puts a class of hostile values in the
// store (negative, zero, huge, the other extreme, the wrong kind, a 100,000-character
// string, SQL and quotes), starts the scene on it and plays a short scenario. Each
// run must end well, leave a store that opens and holds only well-formed values,
// and the check prints what the player was shown.
//   game= assets= scene= scenario= work= [classes=a,b] [quick=a,b] [equipment=A,B] [tasks=1,2]
//   [collectables=a,b]

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/SaveKeys.h"
#include "platform/store/PrefsStore.h"
#include "tests/reliability/Checks.h"
#include "tests/reliability/GameRun.h"
#include "tests/reliability/StoreCheck.h"

namespace reliability {
namespace {

namespace K = game::SaveKeys;

enum class Kind { Int, Float, String };

struct Key {
    std::string name;
    Kind kind;
};

// Empty words are dropped, so "a,,b" gives a and b, and empty text gives no words at all.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string word; std::getline(s, word, ',');)
        if (!word.empty()) out.push_back(word);
    return out;
}

// Every key the game reads or writes, the composed ones for the names the scene uses.
std::vector<Key> SavedKeys(const Args& args) {
    std::vector<Key> keys = {
        {K::Money, Kind::Int},         {K::Experience, Kind::Int},
        {K::ProfileName, Kind::String}, {K::Cash, Kind::Int},
        {K::First, Kind::Int},          {K::Player, Kind::String},
        {K::PrivacyPolicy, Kind::Int},  {K::Cut, Kind::Int},
        {K::MouseSensivity, Kind::Float}, {K::Music, Kind::Int},
        {K::Difficulty, Kind::Int},     {K::Day, Kind::Int},
        {K::MeetBeforeSeller, Kind::Int}, {K::CurrentQuestIndex, Kind::Int},
        {K::BrokenObjects, Kind::Int},
    };
    for (const std::string& e : Split(Arg(args, "equipment", "Chair,Poster,Bed,Box"))) {
        keys.push_back({K::Storage(e), Kind::Int});
        keys.push_back({K::PlacedCount(e), Kind::Int});
        // Two placed pieces for each equipment name: every suffix is a float, while the health
        // beside them is an int.
        for (int index : {0, 1}) {
            for (const char* suffix : K::PlacedSuffixes) keys.push_back({K::Placed(e, index, suffix), Kind::Float});
            keys.push_back({K::Placed(e, index, K::Health), Kind::Int});
        }
    }
    // The default is 21 task ids with three int keys each, 63 keys in all.
    for (const std::string& t : Split(Arg(args, "tasks", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"))) {
        int id = std::atoi(t.c_str());
        keys.push_back({K::TaskDone(id), Kind::Int});
        keys.push_back({K::TaskAssigned(id), Kind::Int});
        keys.push_back({K::TaskAmount(id), Kind::Int});
    }
    for (const std::string& c : Split(Arg(args, "collectables", "bag_1")))
        keys.push_back({K::Collected(c), Kind::Int});
    return keys;
}

// The leading quote would close a string literal if this text were pasted into a statement, and
// the words after it would then run as SQL. It serves as a value and, in the sql class, as a key
// too.
const std::string kSql = "x'); DROP TABLE prefs; -- \" ' `; SELECT * FROM prefs WHERE '1'='1";

// Puts the class's value of `key` in the store.
void PutHostile(hw::PrefsStore& store, const std::string& cls, const Key& key) {
    const std::string& k = key.name;
    // The class picks the value and the key's kind picks the setter, so in the first four classes
    // each value keeps the type the game expects. A class name matching no branch writes nothing,
    // and the game then starts on a store without these keys.
    if (cls == "negative") {
        if (key.kind == Kind::Int) store.SetInt(k, -1);
        else if (key.kind == Kind::Float) store.SetFloat(k, -1.0f);
        else store.SetString(k, "-1");
    } else if (cls == "zero") {
        if (key.kind == Kind::Int) store.SetInt(k, 0);
        else if (key.kind == Kind::Float) store.SetFloat(k, 0.0f);
        else store.SetString(k, "");
    } else if (cls == "huge") {
        // Adding even 1 to INT_MAX overflows an int. The string is 1 << 20, or 1,048,576,
        // characters long.
        if (key.kind == Kind::Int) store.SetInt(k, INT_MAX);
        else if (key.kind == Kind::Float) store.SetFloat(k, FLT_MAX);
        else store.SetString(k, std::string(1 << 20, 'W'));
    } else if (cls == "lowest") {
        // INT_MIN has no positive counterpart in an int, so negating it overflows. The string
        // needs its explicit length of 7: it starts with a NUL byte, and without the length it
        // would be empty. Its high bytes are not valid UTF-8.
        if (key.kind == Kind::Int) store.SetInt(k, INT_MIN);
        else if (key.kind == Kind::Float) store.SetFloat(k, -INFINITY);
        else store.SetString(k, std::string("\0\xff\xfe\x80 \n\t", 7));
    } else if (cls == "wrongkind") {
        // Here the setter differs from the key's kind on purpose. "12abc" begins with digits, so a
        // lenient parser would take it for 12 and a strict one would refuse it.
        if (key.kind == Kind::Int) store.SetString(k, "12abc");
        else if (key.kind == Kind::Float) store.SetInt(k, 7);
        else store.SetFloat(k, -5.5f);
    } else if (cls == "longstring") {
        // The kind is ignored from here on: int and float keys get a string as well.
        store.SetString(k, std::string(100000, 'L'));
    } else if (cls == "sql") {
        store.SetString(k, kSql);
    }
}

}  // namespace

int HostileCheck(const Args& args) {
    std::string game = Arg(args, "game"), work = Arg(args, "work");
    // quick= names the classes of the default run; $HW_RELIABILITY_LONG plays them all.
    std::string all = Arg(args, "classes", "negative,zero,huge,lowest,wrongkind,longstring,sql");
    // With quick=zero,sql a default run plays two classes and a long run all seven. Without
    // quick=, both play the list from classes=.
    std::vector<std::string> classes =
        Split(EnvInt("HW_RELIABILITY_LONG", 0) ? all : Arg(args, "quick", all));
    std::vector<Key> keys = SavedKeys(args);
    int faults = 0;
    std::printf("%zu saved keys, %zu classes of hostile values, scene %s\n", keys.size(),
                classes.size(), Arg(args, "scene").c_str());
    for (const std::string& cls : classes) {
        std::string save = work + "/" + cls;
        if (!FreshDir(save)) return 2;
        {
            // The inner block ends the life of `store` before the game is started on the same
            // file.
            auto store = hw::PrefsStore::Open(save + "/prefs.sqlite");
            for (const Key& key : keys) PutHostile(*store, cls, key);
            if (cls == "sql") {
                // Quotes and SQL in the keys themselves, beside the game's.
                store->SetString(kSql, kSql);
                // A second awkward key, with a quote and an SQL comment mark in its name but an
                // ordinary int as its value.
                store->SetInt("Money'--", 5);
            }
            if (!store->Save()) {
                std::printf("%s: could not write the hostile store\n", cls.c_str());
                return 2;
            }
        }
        // The seed is the same for every class, so the runs differ in what the store holds and not
        // in the random numbers asked for.
        std::vector<std::string> run = {"--headless", "--assets", Arg(args, "assets"), "--scene",
                                        Arg(args, "scene"), "--save-dir", save, "--seed", "3",
                                        "--scenario", Arg(args, "scenario")};
        // No planned kill, only the 240-second limit. The output files land beside the store, in
        // the class's own folder.
        GameRun r = RunGame(Arg(args, "game"), run, save + "/run", -1, 240);
        std::string verdict = "held";
        // Covers a failing exit, death by a signal and a timeout, since the last two leave the
        // status at -1.
        if (r.status != 0) {
            verdict = "FAILED: exit status " + std::to_string(r.status) + (r.timedOut ? " (hung)" : "");
            ++faults;
        }
        // The store is examined even after a failed run. A store failure then replaces the verdict
        // text, but both are counted, so one class can add two faults.
        StoreDump dump = DumpStore(save + "/prefs.sqlite");
        std::string why;
        if (!dump.opened) {
            verdict = "FAILED: the store does not open: " + dump.error;
            ++faults;
        } else if (!GameAcceptsStore(save, why)) {
            verdict = "FAILED: " + why;
            ++faults;
        } else if (cls == "sql" && !dump.values.count(kSql)) {
            verdict = "FAILED: the key made of SQL was lost";
            ++faults;
        }
        std::printf("\n== %s: %s (%.1fs, %zu keys saved after)\n", cls.c_str(), verdict.c_str(),
                    r.seconds, dump.values.size());
        std::vector<std::string> asked;
        // Collects what each get or pref line asks for, without the command word: "pref Money"
        // becomes "Money". The added newline keeps a last line that has none of its own.
        for (const std::string& line : Lines(ReadFile(Arg(args, "scenario")) + "\n"))
            if (line.rfind("get ", 0) == 0 || line.rfind("pref ", 0) == 0) asked.push_back(line.substr(line.find(' ') + 1));
        size_t n = 0;
        for (const std::string& line : Lines(r.out)) {
            // Labels are paired with output by position alone: the first printed line gets the
            // first question, and lines beyond the last question are shown without a label.
            std::string label = n < asked.size() ? asked[n] + ": " : "";
            ++n;
            // A 100,000-character line is shown as its first 120 characters and "...<100000
            // chars>".
            std::string shown = line.size() > 120 ? line.substr(0, 120) + "...<" +
                                                        std::to_string(line.size()) + " chars>"
                                                  : line;
            std::printf("  the player sees %s%s\n", label.c_str(), shown.c_str());
        }
        int problems = 0;
        for (const std::string& line : Lines(r.err)) {
            bool bad = line.find("[error]") != std::string::npos ||
                       line.find("[warning]") != std::string::npos ||
                       line.find("ERROR") != std::string::npos || line.find("runtime error") != std::string::npos;
            // `problems` rises for every bad line, but only the first six are printed; with nine,
            // the line after the loop gives the total of 9. These lines inform the reader and do
            // not count as faults.
            if (bad && problems++ < 6)
                std::printf("  log: %s\n", line.size() > 160 ? (line.substr(0, 160) + "...").c_str() : line.c_str());
        }
        if (problems > 6) std::printf("  log: ... %d such lines in all\n", problems);
        if (r.status != 0) {
            std::vector<std::string> err = Lines(r.err);
            // Shows the last 25 lines: of 40, those from index 15 on. The size is compared first
            // because 10 - 25 in an unsigned type would wrap to a huge index.
            for (size_t i = err.size() > 25 ? err.size() - 25 : 0; i < err.size(); ++i)
                std::printf("  | %s\n", err[i].c_str());
        }
    }
    std::printf("\n%s\n", faults == 0 ? "every scene loaded and played on every hostile store"
                                      : "some hostile stores broke the game or the store");
    return faults == 0 ? 0 : 1;
}

}  // namespace reliability

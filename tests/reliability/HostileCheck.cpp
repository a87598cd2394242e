// hostile: for every saved key of the game, puts a class of hostile values in the
// store (negative, zero, huge, the other extreme, the wrong kind, a 100,000-character
// string, SQL and quotes), starts the scene on it and plays a scenario that uses what
// reads them (buying, placing, taking back, sleeping, looking around, breaking, the
// settings), then starts the game once more on what it saved. Each run must end well
// with every transform finite (the scenarios check), leave a store that opens, change
// no number past its range (no int wrapped round, no float saved that is not a
// number), save every placed piece where the next start finds it, and that start must
// show every piece the save holds. The check prints what the player was shown.
//   game= assets= scene= scenario= work= [classes=a,b] [quick=a,b] [equipment=A,B] [tasks=1,2]
//   [collectables=a,b]

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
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

// What a stored value says as a number; none for other kinds.
std::optional<long long> IntOf(const StoredValue& v) {
    if (v.kind != 0) return std::nullopt;
    return std::strtoll(v.text.c_str(), nullptr, 10);
}
std::optional<double> FloatOf(const StoredValue& v) {
    if (v.kind != 1) return std::nullopt;
    return std::strtod(v.text.c_str(), nullptr);
}

// Numbers the run changed that left their range: an int that jumped from one end of
// the int range to the other (it wrapped round), a float that is not a number or lies
// past any place in the game.
std::vector<std::string> NumbersOutOfRange(const StoreDump& before, const StoreDump& after) {
    std::vector<std::string> faults;
    for (const auto& [key, value] : after.values) {
        auto old = before.values.find(key);
        if (old != before.values.end() && old->second == value) continue;
        if (auto now = IntOf(value)) {
            auto was = old == before.values.end() ? std::nullopt : IntOf(old->second);
            if (was && ((*was > 1000000000 && *now < -1000000000) || (*was < -1000000000 && *now > 1000000000)))
                faults.push_back("'" + key + "' went from " + std::to_string(*was) + " to " + std::to_string(*now));
        } else if (auto f = FloatOf(value); f && !(std::fabs(*f) <= 1e6)) {
            faults.push_back("'" + key + "' was saved as " + value.text);
        }
    }
    return faults;
}

// The pieces of one kind the game shows when it starts on a store: those in storage
// and those placed where the loader reads records (up to the count, at most 10,000)
// at a place.
struct Pieces {
    long long stored = 0;
    long long placed = 0;
    long long total() const { return stored + placed; }
};

bool Placeable(const StoreDump& d, const std::string& name, long long n) {
    for (const char* axis : {K::PosX, K::PosY, K::PosZ}) {
        auto it = d.values.find(K::Placed(name, static_cast<int>(n), axis));
        if (it == d.values.end()) return false;
        auto f = FloatOf(it->second);
        if (!f || !(std::fabs(*f) <= 10000)) return false;
    }
    return true;
}

long long ReadLimit(const StoreDump& d, const std::string& name) {
    auto it = d.values.find(K::PlacedCount(name));
    auto count = it == d.values.end() ? std::optional<long long>(-1) : IntOf(it->second);
    return std::min<long long>(count.value_or(-1), 10000);
}

Pieces PiecesOf(const StoreDump& d, const std::string& name) {
    Pieces p;
    if (auto it = d.values.find(K::Storage(name)); it != d.values.end())
        p.stored = std::max<long long>(IntOf(it->second).value_or(0), 0);
    for (long long n = 0; n <= ReadLimit(d, name); ++n) p.placed += Placeable(d, name, n);
    return p;
}

// Placement records the run wrote that the next start would not stand up.
std::vector<std::string> LostPlacements(const StoreDump& before, const StoreDump& after,
                                        const std::vector<std::string>& equipment) {
    std::vector<std::string> faults;
    for (const std::string& name : equipment)
        for (const auto& [key, value] : after.values) {
            if (key.rfind(name, 0) != 0 || key.size() <= name.size() + std::strlen(K::PosX) ||
                key.compare(key.size() - std::strlen(K::PosX), std::string::npos, K::PosX) != 0)
                continue;
            const std::string index = key.substr(name.size(), key.size() - name.size() - std::strlen(K::PosX));
            if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) continue;
            auto old = before.values.find(key);
            if (old != before.values.end() && old->second == value) continue;
            const long long n = std::strtoll(index.c_str(), nullptr, 10);
            if (n > ReadLimit(after, name) || !Placeable(after, name, n))
                faults.push_back("placed '" + name + "' was saved as record " + index +
                                 ", which the next start does not stand up");
        }
    return faults;
}

// One run of the game on the save; faults are added to `faults`.
GameRun Play(const Args& args, const std::string& save, const std::string& scenario, const std::string& stem,
             std::vector<std::string>& faults) {
    std::vector<std::string> run = {"--headless", "--assets", Arg(args, "assets"), "--scene", Arg(args, "scene"),
                                    "--save-dir", save, "--seed", "3", "--scenario", scenario};
    GameRun r = RunGame(Arg(args, "game"), run, save + "/" + stem, -1, 240);
    if (r.status != 0)
        faults.push_back(stem + ": exit status " + std::to_string(r.status) + (r.timedOut ? " (hung)" : ""));
    return r;
}

}  // namespace

int HostileCheck(const Args& args) {
    std::string game = Arg(args, "game"), work = Arg(args, "work");
    // quick= names the classes of the default run; $HW_RELIABILITY_LONG plays them all.
    std::string all = Arg(args, "classes", "negative,zero,huge,lowest,wrongkind,longstring,sql");
    std::vector<std::string> classes =
        Split(EnvInt("HW_RELIABILITY_LONG", 0) ? all : Arg(args, "quick", all));
    std::vector<Key> keys = SavedKeys(args);
    int faultCount = 0;
    // The next start plays only this: a few frames, every transform finite.
    const std::string restart = work + "/next-start.txt";
    if (!FreshDir(work) || !WriteFile(restart, "frames 30\nexpect-finite\n")) return 2;
    std::printf("%zu saved keys, %zu classes of hostile values, scene %s\n", keys.size(),
                classes.size(), Arg(args, "scene").c_str());
    for (const std::string& cls : classes) {
        std::string save = work + "/" + cls;
        if (!FreshDir(save)) return 2;
        {
            auto store = hw::PrefsStore::Open(save + "/prefs.sqlite");
            for (const Key& key : keys) PutHostile(*store, cls, key);
            if (cls == "sql") {
                // Quotes and SQL in the keys themselves, beside the game's.
                store->SetString(kSql, kSql);
                store->SetInt("Money'--", 5);
            }
            if (!store->Save()) {
                std::printf("%s: could not write the hostile store\n", cls.c_str());
                return 2;
            }
        }
        const std::vector<std::string> equipment = Split(Arg(args, "equipment", "Chair,Poster,Bed,Box"));
        const StoreDump hostile = DumpStore(save + "/prefs.sqlite");
        std::vector<std::string> faults;
        GameRun r = Play(args, save, Arg(args, "scenario"), "run", faults);
        StoreDump dump = DumpStore(save + "/prefs.sqlite");
        std::string why;
        if (!dump.opened) {
            faults.push_back("the store does not open: " + dump.error);
        } else {
            if (cls == "sql" && !dump.values.count(kSql)) faults.push_back("the key made of SQL was lost");
            for (const std::string& f : NumbersOutOfRange(hostile, dump)) faults.push_back(f);
            for (const std::string& f : LostPlacements(hostile, dump, equipment)) faults.push_back(f);
            // The next start, on what the run saved: every piece it held is shown again.
            GameRun next = Play(args, save, restart, "next", faults);
            if (next.status != 0) {
                std::vector<std::string> err = Lines(next.err);
                for (size_t i = err.size() > 15 ? err.size() - 15 : 0; i < err.size(); ++i)
                    std::printf("  next | %s\n", err[i].c_str());
            }
            StoreDump again = DumpStore(save + "/prefs.sqlite");
            for (const std::string& f : NumbersOutOfRange(dump, again)) faults.push_back("next start: " + f);
            for (const std::string& name : equipment) {
                Pieces was = PiecesOf(dump, name), now = PiecesOf(again, name);
                if (now.total() < was.total())
                    faults.push_back("next start: '" + name + "' had " + std::to_string(was.total()) +
                                     " pieces, and " + std::to_string(now.total()) + " were left");
            }
            if (!GameAcceptsStore(save, why)) faults.push_back(why);
        }
        std::string verdict = faults.empty() ? "held" : "FAILED: " + faults.front();
        faultCount += faults.empty() ? 0 : 1;
        std::printf("\n== %s: %s (%.1fs, %zu keys saved after)\n", cls.c_str(), verdict.c_str(),
                    r.seconds, dump.values.size());
        for (size_t i = 1; i < faults.size(); ++i) std::printf("  also: %s\n", faults[i].c_str());
        std::vector<std::string> asked;
        for (const std::string& line : Lines(ReadFile(Arg(args, "scenario")) + "\n"))
            if (line.rfind("get ", 0) == 0 || line.rfind("pref ", 0) == 0) asked.push_back(line.substr(line.find(' ') + 1));
        size_t n = 0;
        for (const std::string& line : Lines(r.out)) {
            std::string label = n < asked.size() ? asked[n] + ": " : "";
            ++n;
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
            if (bad && problems++ < 6)
                std::printf("  log: %s\n", line.size() > 160 ? (line.substr(0, 160) + "...").c_str() : line.c_str());
        }
        if (problems > 6) std::printf("  log: ... %d such lines in all\n", problems);
        if (r.status != 0) {
            std::vector<std::string> err = Lines(r.err);
            for (size_t i = err.size() > 25 ? err.size() - 25 : 0; i < err.size(); ++i)
                std::printf("  | %s\n", err[i].c_str());
        }
    }
    std::printf("\n%s\n", faultCount == 0 ? "every scene loaded and played on every hostile store"
                                          : "some hostile stores broke the game or the store");
    return faultCount == 0 ? 0 : 1;
}

}  // namespace reliability

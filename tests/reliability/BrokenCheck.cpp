// broken: the game started on broken files and a hostile machine: the store file
// garbage, truncated or locked, or with another profile's log beside it; a read-only
// save folder; a navigation cache cut short; a missing or broken scene, template,
// material, clip, controller, sound, texture or font; no sound device. Each case must
// give a clear message, go on where it can (a scene that cannot be shown ends the
// run with status 1), and lose nothing the player had saved.
//   game= assets= work= [cases=a,b] [xvfb=PATH]
// The player's save: Money 4321, Experience 77 and a quoted profile name; the
// scenario (broken-hud.txt) shows the balance, spends 250 and shows it again.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "tests/reliability/Checks.h"
#include "tests/reliability/GameRun.h"
#include "tests/reliability/StoreCheck.h"

namespace fs = std::filesystem;

namespace reliability {
namespace {

// Both kinds of quote, so a store that pasted values into its SQL, or a reader that lost one,
// would show in the comparison.
const char* kName = "Keeper \"of\" the 'house'";

// Writes the three values that SaveKept looks for, so the two must be changed together. padding
// adds rows of 200 characters, for a case that needs a file big enough to be cut in the middle.
void WritePlayerSave(const std::string& folder, int padding = 0) {
    auto store = hw::PrefsStore::Open(folder + "/prefs.sqlite");
    store->SetInt("Money", 4321);
    store->SetInt("Experience", 77);
    store->SetString("ProfileName", kName);
    for (int i = 0; i < padding; ++i) store->SetString("pad" + std::to_string(i), std::string(200, 'p'));
    store->Save();
}

// The player's save as it was, or after the scenario's one spend.
bool SaveKept(const std::string& folder, std::string& why) {
    StoreDump d = DumpStore(folder + "/prefs.sqlite");
    // The comma form sets the reason and returns false in one statement; the checks below use it
    // throughout.
    if (!d.opened) return why = "the store does not open: " + d.error, false;
    // A missing key reads as "absent", which matches none of the expected values and still makes a
    // readable message.
    auto text = [&](const char* key) {
        auto it = d.values.find(key);
        return it == d.values.end() ? std::string("absent") : it->second.text;
    };
    // 4071 is 4321 - 250. Both balances pass because some runs spend and save, while others cannot
    // save or play no scenario at all.
    if ((text("Money") != "4321" && text("Money") != "4071") || text("Experience") != "77" ||
        text("ProfileName") != kName)
        return why = "the save now holds Money " + text("Money") + ", Experience " +
                     text("Experience") + ", ProfileName " + text("ProfileName"),
               false;
    return true;
}

// The file moved aside, byte for byte what was there.
bool KeptAside(const std::string& folder, const std::string& bytes, std::string& why) {
    // The first file that matches decides. Logs and shared-memory files moved aside under the same
    // prefix are passed over, since their bytes are not those of the store.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find("prefs.sqlite.corrupt-") == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            return ReadFile(entry.path().string()) == bytes ? true
                                                           : (why = "the moved file differs", false);
    }
    return why = "the damaged file was not kept", false;
}

// One way to break the game and what must come of it. An empty setup writes the plain save and an
// empty check means SaveKept, so a case that damages something other than the store can leave both
// out.
struct Case {
    // Also the case's folder under work and the word that selects it in cases=. The run loop
    // treats "texture-" names and "folder-readonly" specially, so renaming a case can change how
    // it is run.
    std::string name;
    int status = 0;
    std::string message;  // must appear in the output
    // Go after the standard arguments. If "--scene" is among them, the HUD fixture and its asset
    // folder are not added.
    std::vector<std::string> extraArgs;
    std::vector<std::string> env;
    // Runs on a virtual display instead of with --headless, and without a scenario, so such a case
    // needs --frames to end.
    bool windowed = false;
    // Prepares the save folder; returns false to skip the case here (with why).
    std::function<bool(const std::string& save, const std::string& work, std::string& why)> setup;
    // After the run; the default checks that the player's save is kept.
    std::function<bool(const std::string& save, const GameRun& run, std::string& why)> check;
    // Played instead of the HUD's balance scenario; "-" for none (the run's own frames).
    std::string scenario = {};
};

// Holds the store locked, as another instance in the middle of a long write would.
pid_t LockStore(const std::string& path) {
    // Carries one byte from the child once it has tried for the lock, so the parent does not
    // return before the lock is really held.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The UPDATE sets the value to itself and is never committed, so killing the holder leaves
        // the save as it was. It needs the prefs table, so the save must be written before this is
        // called.
        int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "UPDATE prefs SET value = value WHERE key = 'Money';",
                              nullptr, nullptr, nullptr);
        char c = rc == SQLITE_OK ? 'L' : 'F';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // Keeps the connection and its lock alive until the caller kills the process.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early shows up as end of file instead
    // of a read that never returns.
    close(ready[1]);
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c != 'L') {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    close(ready[0]);
    return pid;
}

// Another profile's session killed outright: its log, with every commit in it.
std::string OtherProfilesLog(const std::string& folder) {
    const std::string path = folder + "/prefs.sqlite";
    pid_t child = fork();
    if (child == 0) {
        auto store = hw::PrefsStore::Open(path);
        // Balances from 9000 to 9019 and another name cannot be taken for the player's: if the
        // game replayed this log, the output and the save would both show it.
        for (int i = 0; i < 20; ++i) {
            store->SetInt("Money", 9000 + i);
            store->SetString("ProfileName", "someone else");
            store->Save();
        }
        _exit(0);  // no close: the log stays
    }
    // The child must be gone before its log is read, so that the bytes are final.
    waitpid(child, nullptr, 0);
    return ReadFile(path + "-wal");
}

// An asset folder whose entries lead to the real ones, plus one broken file and a
// scene that names it.
bool BrokenAsset(const std::string& work, const std::string& assets, const std::string& file,
                 const std::string& bytes, const std::string& component) {
    std::error_code ec;
    const std::string root = work + "/assets";
    // Clears what an earlier run left. Links are removed as links, so the real assets they lead to
    // stay.
    fs::remove_all(root, ec);
    // Made before the links, so that it is a folder of its own and the files written below do not
    // land among the real assets.
    fs::create_directories(root + "/broken", ec);
    // Only the top level is linked. The targets are made absolute because a relative one would be
    // looked up from the link's own folder.
    for (const auto& entry : fs::directory_iterator(assets, ec))
        fs::create_symlink(fs::absolute(entry.path()), root + "/" + entry.path().filename().string(), ec);
    // The component is pasted in as raw JSON and is the first of the first object. The expected
    // messages rely on that place when they point to /objects/0/components/0.
    return WriteFile(root + "/" + file, bytes) &&
           WriteFile(root + "/broken/Scene.json",
                     "{\"objects\": [{\"name\": \"Thing\", \"components\": [" + component + "]}]}\n");
}

}  // namespace

// Builds the table of cases, then takes them one by one: fresh save folder, setup, game run,
// verdict. Returns 0 if none failed, 1 if one did, and 2 if a save folder could not be prepared. A
// skipped case does not count as a failure.
int BrokenCheck(const Args& args) {
    std::string game = Arg(args, "game"), work = Arg(args, "work"), assets = Arg(args, "assets");
    std::string hud = assets + "/scenes/tests/game";
    std::string xvfb = Arg(args, "xvfb", "/usr/bin/xvfb-run");
    std::string scenario = Arg(args, "scenario");
    // A fixed seed gives the same garbage each time, so a failure can be repeated.
    std::mt19937 random(5);
    std::string garbage(3000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // This and the locals below pass data from a case's setup to its check. The lambdas hold them
    // by reference, so they have to live until the loop at the end is done.
    std::string truncated;
    // The process holding the store locked, or -1 when there is none.
    pid_t locker = -1;

    std::vector<Case> cases;
    // There is no player's save in this case, only garbage in its place, so the check asks for the
    // moved file instead of SaveKept.
    cases.push_back({"store-garbage", 0, "was not usable", {}, {}, false,
                     [&](const std::string& save, const std::string&, std::string&) {
                         return WriteFile(save + "/prefs.sqlite", garbage);
                     },
                     [&](const std::string& save, const GameRun&, std::string& why) {
                         return KeptAside(save, garbage, why);
                     }});
    cases.push_back({"store-truncated", 0, "was not usable", {}, {}, false,
                     [&](const std::string& save, const std::string&, std::string&) {
                         // 400 rows of 200 characters are 80,000 bytes and more, so keeping three
                         // fifths of the file loses real content and not just an empty tail.
                         WritePlayerSave(save, 400);
                         std::string whole = ReadFile(save + "/prefs.sqlite");
                         truncated = whole.substr(0, whole.size() * 3 / 5);
                         return WriteFile(save + "/prefs.sqlite", truncated);
                     },
                     [&](const std::string& save, const GameRun&, std::string& why) {
                         return KeptAside(save, truncated, why);
                     }});
    cases.push_back({"store-locked", 0, "Saving is off", {}, {}, false,
                     [&](const std::string& save, const std::string&, std::string& why) {
                         // Written first, since nothing could be saved once the lock is held.
                         WritePlayerSave(save);
                         locker = LockStore(save + "/prefs.sqlite");
                         return locker > 0 || (why = "could not lock the store", false);
                     },
                     [&](const std::string& save, const GameRun& run, std::string& why) {
                         // The holder has to be gone before SaveKept opens the store. locker goes
                         // back to -1 so that the cleanup at the end does not signal a process id
                         // that may by then belong to something else.
                         kill(locker, SIGKILL);
                         waitpid(locker, nullptr, 0);
                         locker = -1;
                         // Saving is off in this run, but the old balance must still have been
                         // read and shown.
                         if (run.out.find("4321") == std::string::npos)
                             return why = "the balance saved before was not shown", false;
                         return SaveKept(save, why);
                     }});
    std::string foreignLog;
    cases.push_back({"store-foreign-log", 0, "is not its own", {}, {}, false,
                     [&](const std::string& save, const std::string& w, std::string& why) {
                         WritePlayerSave(save);
                         // The other profile gets a folder outside the save, so that only its log,
                         // and not its store, ends up beside the player's.
                         fs::create_directories(w + "/other");
                         foreignLog = OtherProfilesLog(w + "/other");
                         if (foreignLog.empty()) return why = "no log was left", false;
                         // Under this name SQLite takes the file for the store's own write-ahead
                         // log.
                         return WriteFile(save + "/prefs.sqlite-wal", foreignLog);
                     },
                     [&](const std::string& save, const GameRun& run, std::string& why) {
                         // Had the foreign log been replayed, the balance would come from its
                         // commits, the last of which is 9019.
                         if (run.out.find("4321") == std::string::npos)
                             return why = "the player's balance was not shown", false;
                         bool kept = false;
                         // The moved log's full name is not fixed here: any file with ".corrupt-"
                         // in its name, "-wal" at its end and the same bytes will do.
                         for (const auto& entry : fs::directory_iterator(save)) {
                             std::string name = entry.path().filename().string();
                             kept = kept || (name.find(".corrupt-") != std::string::npos &&
                                             name.ends_with("-wal") && ReadFile(entry.path().string()) == foreignLog);
                         }
                         if (!kept) return why = "the foreign log was not kept byte for byte", false;
                         return SaveKept(save, why);
                     }});
    cases.push_back({"folder-readonly", 0, "Saving is off", {}, {}, false,
                     [&](const std::string& save, const std::string&, std::string&) {
                         WritePlayerSave(save);
                         chmod((save + "/prefs.sqlite").c_str(), 0444);
                         // The store's 0444 stops writes to the file itself, and the folder's 0555
                         // stops new files beside it, such as the log or journal SQLite needs for
                         // a write.
                         chmod(save.c_str(), 0555);
                         return true;
                     },
                     [&](const std::string& save, const GameRun& run, std::string& why) {
                         // Opened again before the store is looked at, and so that a later run can
                         // clear the folder.
                         chmod(save.c_str(), 0755);
                         if (run.out.find("4321") == std::string::npos)
                             return why = "the balance saved before was not shown", false;
                         return SaveKept(save, why);
                     }});
    // Without a setup and a check the defaults apply: even a run that ends with status 1 must
    // leave the player's save as it was.
    cases.push_back({"scene-missing", 1, "No scene 'Nowhere'", {"--scene", "Nowhere"}, {}, false, nullptr, nullptr});
    cases.push_back({"scene-broken", 1, "not valid JSON",
                     {"--assets", assets, "--scene", "scenes/tests/broken/Malformed.json"}, {}, false, nullptr, nullptr});
    cases.push_back({"template-missing", 1, "cannot read template",
                     {"--assets", assets, "--scene", "scenes/tests/broken/MissingTemplate.json"}, {}, false, nullptr, nullptr});
    // A copy of the HUD fixture whose sounds are one missing and one garbage file.
    auto brokenAssets = [&](const std::string& work2, const std::string& from, const std::string& to,
                            const std::string& file, const std::string& bytes) {
        std::string root = work2 + "/assets";
        std::error_code ec;
        fs::remove_all(root, ec);
        // A real copy and not links, because the scene file in it is rewritten below.
        fs::copy(hud, root, fs::copy_options::recursive, ec);
        std::string scene = ReadFile(root + "/Hud.json");
        // Replaces every occurrence by searching again from the start, so the new path must not
        // contain the old one, or the loop would not end.
        for (size_t at; (at = scene.find(from)) != std::string::npos;) scene.replace(at, from.size(), to);
        WriteFile(root + "/Hud.json", scene);
        // An empty file name stands for the missing asset: the scene names it and nothing is
        // written.
        if (!file.empty()) {
            fs::create_directories(fs::path(root + "/" + file).parent_path(), ec);
            WriteFile(root + "/" + file, bytes);
        }
        return !ec;
    };
    // A missing or unreadable sound is named in the log and left out; the scene plays on.
    cases.push_back({"sound-missing", 0, "Hud.json:/objects/1/components/1/audioClip_Coin: no AudioClip asset at 'sounds/missing.wav'", {}, {}, false,
                     [&](const std::string& save, const std::string& w, std::string&) {
                         WritePlayerSave(save);
                         return brokenAssets(w, "sounds/coin.wav", "sounds/missing.wav", "", "");
                     },
                     nullptr});
    cases.push_back({"sound-garbage", 0, "Hud.json:/objects/1/components/1/audioClip_Coin: AudioClip 'sounds/garbage.wav' does not load: cannot read sound", {}, {}, false,
                     [&](const std::string& save, const std::string& w, std::string&) {
                         WritePlayerSave(save);
                         return brokenAssets(w, "sounds/coin.wav", "sounds/garbage.wav", "sounds/garbage.wav", garbage);
                     },
                     nullptr});
    // Windowed runs: the system's display and sound libraries keep memory to the end,
    // which the leak checker would report as ours.
    // The main menu naming a missing texture, or a texture of random bytes. The garbage
    // lives in an asset folder of its own whose other entries lead to the real ones.
    auto brokenMenu = [&](const std::string& w, const std::string& texture, bool garbageFile) {
        std::error_code ec;
        std::string root = w + "/assets";
        fs::remove_all(root, ec);
        // Made before the links, so the name is taken and the real textures folder is not linked
        // over it. The garbage below then lands here and not among the real textures.
        fs::create_directories(root + "/textures", ec);
        for (const auto& entry : fs::directory_iterator(assets, ec))
            fs::create_symlink(fs::absolute(entry.path()), root + "/" + entry.path().filename().string(), ec);
        if (garbageFile) WriteFile(root + "/" + texture, garbage);
        std::string scene = ReadFile(assets + "/scenes/Scene_MainMenu.json");
        const std::string from = "textures/icon_coin.png";
        for (size_t at; (at = scene.find(from)) != std::string::npos;) scene.replace(at, from.size(), texture);
        // The edited menu lies beside the asset folder, not in it; the run loop passes its full
        // path as the scene.
        return WriteFile(w + "/Menu.json", scene);
    };
    cases.push_back({"texture-missing", 0, "no Sprite asset at 'textures/missing.png'", {}, {}, false,
                     [&](const std::string& save, const std::string& w, std::string&) {
                         WritePlayerSave(save);
                         return brokenMenu(w, "textures/missing.png", false);
                     },
                     nullptr});
    cases.push_back({"texture-garbage", 0, "Sprite 'textures/garbage.png' does not load: cannot decode image", {}, {}, false,
                     [&](const std::string& save, const std::string& w, std::string&) {
                         WritePlayerSave(save);
                         return brokenMenu(w, "textures/garbage.png", true);
                     },
                     nullptr});
    // A navigation cache cut short: baked again, and whole again for the next start.
    std::string wholeCache, wholeBytes;
    cases.push_back({"navmesh-truncated", 0, "baking again", {"--assets", assets, "--scene", "Chase", "--frames", "5"},
                     {}, false,
                     [&](const std::string& save, const std::string& w, std::string& why) {
                         WritePlayerSave(save);
                         // A first, undamaged run bakes the cache, so the case cuts short a file
                         // the game itself made. If that run fails or leaves no file, the case is
                         // skipped.
                         GameRun bake = RunGame(game, {"--headless", "--assets", assets, "--scene", "Chase",
                                                       "--save-dir", save, "--frames", "3"},
                                                w + "/bake", -1, 240);
                         // Expects one cache file in the folder; with several, the last one listed
                         // would be taken, and the listing has no fixed order.
                         for (const auto& entry : fs::directory_iterator(save + "/navmesh", fs::directory_options{}))
                             wholeCache = entry.path().string();
                         if (bake.status != 0 || wholeCache.empty()) return why = "no cache was baked", false;
                         wholeBytes = ReadFile(wholeCache);
                         return WriteFile(wholeCache, wholeBytes.substr(0, wholeBytes.size() * 3 / 5));
                     },
                     [&](const std::string& save, const GameRun&, std::string& why) {
                         // Compares bytes, so this holds only as long as baking the same scene
                         // gives the same file each time.
                         if (ReadFile(wholeCache) != wholeBytes) return why = "the cache was not baked whole again", false;
                         return SaveKept(save, why);
                     }});
    // Applies to the case just added, so it has to stay directly after its push_back.
    cases.back().scenario = "-";
    // A material, clip or controller with a trailing comma: the scene is refused with a
    // message naming the asset, its line and column, and the scene file and pointer.
    struct Malformed {
        const char* name;
        const char* file;
        const char* bytes;
        const char* component;
        const char* message;
    };
    // The line and column in each message point at the closing brace after the trailing comma. In
    // the material's text the comma is character 23, a space follows, and the brace is character
    // 25. Changing the bytes means counting again.
    const Malformed malformed[] = {
        {"material-malformed", "broken/Bad.mat.json", "{ \"shader\": \"Standard\", }\n",
         "{\"type\": \"MeshRenderer\", \"sharedMaterials\": [\"broken/Bad.mat.json\"]}",
         "broken/Scene.json:/objects/0/components/0/sharedMaterials/0: Material 'broken/Bad.mat.json' does not "
         "load: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 25"},
        {"clip-malformed", "broken/Bad.clip.json", "{\n  \"length\": 1,\n}\n",
         "{\"type\": \"Animation\", \"clip\": \"broken/Bad.clip.json\"}",
         "broken/Scene.json:/objects/0/components/0/clip: AnimationClip 'broken/Bad.clip.json' does not load: not "
         "valid JSON: [json.exception.parse_error.101] parse error at line 3, column 1"},
        {"controller-malformed", "broken/Bad.controller.json", "{\"states\": [{\"name\": \"Open\",}]}\n",
         "{\"type\": \"Animator\", \"controller\": \"broken/Bad.controller.json\"}",
         "broken/Scene.json:/objects/0/components/0/controller: AnimatorController 'broken/Bad.controller.json' does "
         "not load: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 29"},
    };
    for (const Malformed& m : malformed) {
        // The setup runs long after this loop has ended, so it takes its own copy of m.
        cases.push_back({m.name, 1, m.message, {"--scene", "broken/Scene.json"}, {}, false,
                         [&assets, m](const std::string& save, const std::string& w, std::string&) {
                             WritePlayerSave(save);
                             return BrokenAsset(w, assets, m.file, m.bytes, m.component);
                         },
                         nullptr});
        cases.back().scenario = "-";
    }
    // Windowed cases play no scenario, so the 30 frames are what ends the run.
    cases.push_back({"font-missing", 0, "Font '/nonexistent/font.ttf' could not be read",
                     {"--font", "/nonexistent/font.ttf", "--frames", "30"}, {"ASAN_OPTIONS=detect_leaks=0"}, true,
                     [&](const std::string& save, const std::string&, std::string&) {
                         WritePlayerSave(save);
                         return true;
                     },
                     nullptr});
    // ALSOFT_DRIVERS limits OpenAL Soft to the drivers it names; with a name that does not exist,
    // there is no device to open even on a machine with sound.
    cases.push_back({"no-audio-device", 0, "No sound device could be opened", {"--frames", "30"},
                     {"ALSOFT_DRIVERS=no-such-driver", "ASAN_OPTIONS=detect_leaks=0"}, true,
                     [&](const std::string& save, const std::string&, std::string&) {
                         WritePlayerSave(save);
                         return true;
                     },
                     nullptr});

    std::vector<std::string> only;
    {
        std::stringstream s(Arg(args, "cases"));
        for (std::string w; std::getline(s, w, ',');) only.push_back(w);
    }
    int faults = 0, held = 0, skipped = 0;
    for (Case& c : cases) {
        // An empty list runs every case.
        if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end()) continue;
        std::string w = work + "/" + c.name, save = w + "/save";
        std::error_code ec;
        // A read-only case that was stopped halfway leaves a folder that could not be cleared.
        // Giving the owner full rights again lets FreshDir do its work.
        if (fs::exists(save)) fs::permissions(save, fs::perms::owner_all, fs::perm_options::add, ec);
        if (!FreshDir(save)) return 2;
        std::string why;
        if (!c.setup) c.setup = [&](const std::string& s, const std::string&, std::string&) {
            WritePlayerSave(s);
            return true;
        };
        // A setup that cannot create its fault says why and skips the case, since a run without
        // the fault would prove nothing.
        if (!c.setup(save, w, why)) {
            std::printf("%-18s skipped: %s\n", c.name.c_str(), why.c_str());
            ++skipped;
            continue;
        }
        // Chosen by what the setup left in the case's folder, so it must come after the setup: the
        // edited copy of the fixture if there is one, or else the fixture itself.
        std::string runAssets = fs::exists(w + "/assets/Hud.json") ? w + "/assets" : hud;
        // Goes to the front, ahead of the case's own --scene, which names a file inside this
        // folder.
        if (fs::exists(w + "/assets/broken/Scene.json")) c.extraArgs.insert(c.extraArgs.begin(), {"--assets", w + "/assets"});
        std::vector<std::string> gameArgs;
        if (!c.windowed) gameArgs.push_back("--headless");
        // Saves and settings both stay in the case's folder, so one case cannot affect the next or
        // touch a real player's files.
        gameArgs.insert(gameArgs.end(), {"--save-dir", save, "--settings", w + "/settings.toml"});
        // The menu cases get their arguments here, because their paths depend on the case's
        // folder, which is not known when the table is built.
        if (c.name.rfind("texture-", 0) == 0)
            c.extraArgs = {"--assets", w + "/assets", "--scene", w + "/Menu.json"};
        // The HUD fixture is given only when the case brings no scene, so that the game is not
        // handed two.
        bool ownScene = false;
        for (const std::string& a : c.extraArgs) ownScene = ownScene || a == "--scene";
        if (!ownScene) gameArgs.insert(gameArgs.end(), {"--assets", runAssets, "--scene", "HudFixture"});
        gameArgs.insert(gameArgs.end(), c.extraArgs.begin(), c.extraArgs.end());
        if (!c.windowed && c.scenario != "-") {
            // The menu cases play the menu's own short scenario beside the HUD's.
            std::string menuScenario = fs::path(scenario).parent_path() / "broken-menu.txt";
            bool menu = c.name.rfind("texture-", 0) == 0;
            gameArgs.insert(gameArgs.end(), {"--scenario", menu ? menuScenario : scenario});
        }
        std::string binary = game;
        if (c.name == "folder-readonly" && geteuid() == 0) {
            // Root writes anywhere: play as nobody so the folder really is read-only.
            if (access("/usr/bin/setpriv", X_OK) != 0) {
                std::printf("%-18s skipped: running as root and setpriv is missing\n", c.name.c_str());
                ++skipped;
                continue;
            }
            // Only the case's folder changes hands, so the run can write its settings there. The
            // save folder inside stays with root at 0555, which the new user may read but not
            // write.
            if (chown(w.c_str(), 65534, 65534) != 0) std::printf("cannot hand %s to nobody\n", w.c_str());
            // setpriv becomes the program to start, and the game moves to the front of the
            // arguments. The "--" ends setpriv's own options, so those that follow go to the game.
            gameArgs.insert(gameArgs.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", "--", game});
            binary = "/usr/bin/setpriv";
        }
        if (c.windowed) {
            if (access(xvfb.c_str(), X_OK) != 0) {
                std::printf("%-18s skipped: no %s\n", c.name.c_str(), xvfb.c_str());
                ++skipped;
                continue;
            }
            // Wrapped in the same way: -a picks a free display number, -s hands the screen size to
            // the virtual server, and the game's path comes just before its own arguments.
            gameArgs.insert(gameArgs.begin(), {"-a", "-s", "-screen 0 1280x720x24", game});
            binary = xvfb;
        }
        GameRun run = RunGame(binary, gameArgs, w + "/run", -1, 240, c.env);
        // A message counts on either stream, while the balance checks look at standard output
        // alone.
        std::string output = run.out + run.err;
        std::string verdict;
        // Only the first fault is reported: status, then message, then the save. The case's check
        // does not run if one of the first two has failed, so any cleanup in it is left undone.
        if (run.status != c.status)
            verdict = "exit status " + std::to_string(run.status) + ", expected " + std::to_string(c.status);
        else if (output.find(c.message) == std::string::npos)
            verdict = "no message naming \"" + c.message + "\"";
        else if (c.check ? !c.check(save, run, why) : !SaveKept(save, why))
            verdict = why;
        // The line the player (or whoever reads the log) is given.
        std::string said;
        // Takes the first line that holds the message and cuts it to 150 characters. It stays
        // empty if the message was not given.
        for (const std::string& line : Lines(output))
            if (line.find(c.message) != std::string::npos) {
                said = line.size() > 150 ? line.substr(0, 150) + "..." : line;
                break;
            }
        std::string shown;
        // Puts standard output on one line, with commas between its lines, so each case takes the
        // same space in the report.
        for (const std::string& line : Lines(run.out)) shown += (shown.empty() ? "" : ", ") + line;
        std::printf("%-18s %s\n    said: %s\n    shown: %s\n", c.name.c_str(),
                    verdict.empty() ? "held" : ("FAILED: " + verdict).c_str(), said.c_str(),
                    shown.empty() ? "(nothing printed)" : shown.c_str());
        if (!verdict.empty()) {
            ++faults;
            std::vector<std::string> err = Lines(run.err);
            // Prints the last 20 lines of the error stream: of 50 lines it starts at index 30. The
            // test on the size keeps the unsigned subtraction from wrapping when there are fewer
            // than 20.
            for (size_t i = err.size() > 20 ? err.size() - 20 : 0; i < err.size(); ++i)
                std::printf("    | %s\n", err[i].c_str());
        } else {
            ++held;
        }
    }
    // Normally the locked case's check has done this already. It is still needed when that check
    // did not run, or the holder would wait for ever.
    if (locker > 0) kill(locker, SIGKILL);
    std::printf("%d held, %d failed, %d skipped\n", held, faults, skipped);
    return faults == 0 ? 0 : 1;
}

}  // namespace reliability

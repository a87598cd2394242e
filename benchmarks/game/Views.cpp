/*
 * Runs one drawn view as a process that takes orders on standard input and answers each with a
 * line. ServeView finds the view in a fixed table, and ViewRun loads its scene, gets past the
 * fly-over, runs its commands and warms it up. From then on the game advances only while an order
 * is being served, so the time between orders costs no frames. Timings are differences of clocks
 * read before and after the frames.
 */
#include "benchmarks/game/Views.h"

#include <dirent.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gl/GlRenderSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/window/WindowedLoop.h"

#include "game/chase/GrannyAI.h"
#include "game/core/SaveKeys.h"

#include "benchmarks/game/ChaseDriver.h"
#include "benchmarks/game/SceneRun.h"

namespace bench {
namespace {

struct Piece {
    const char* kind;
    float x, y, z, turn;
};

// Bought and placed by an earlier session: the placement records the living room is
// rebuilt from when the scene loads. Posters hang on the east and west walls.
const Piece kFurniture[] = {
    {"Armchair", 4.3f, 0, 6.0f, 270},     {"Floor Lamp", 3.7f, 0, 7.3f, 0},
    {"Bookshelf", 10.55f, 0, 6.4f, 270},  {"Potted Plant", 5.7f, 0, 9.0f, 0},
    {"Potted Plant", 8.6f, 0, 5.0f, 0},   {"Sunset Poster", 10.88f, 1.7f, 4.6f, 90},
    {"City Map Poster", 3.12f, 1.7f, 8.4f, 270},
};

// Runs as a view's beforeLoad, when PlayerPrefs already writes to the fresh store and the scene
// has yet to read it.
void PlaceFurniture() {
    namespace keys = game::SaveKeys;
    for (const Piece& p : kFurniture) {
        // The record number is the kind's stored count plus one, so the second Potted Plant gets a
        // record after the first instead of overwriting it.
        const int n = hw::PlayerPrefs::GetInt(keys::PlacedCount(p.kind), keys::PlacedCountDefault) + 1;
        hw::PlayerPrefs::SetInt(keys::PlacedCount(p.kind), n);
        // The order must match PlacedSuffixes: three for the position, then the turn between two
        // zeros.
        const float values[] = {p.x, p.y, p.z, 0, p.turn, 0};
        for (int i = 0; i < 6; ++i) hw::PlayerPrefs::SetFloat(keys::Placed(p.kind, n, keys::PlacedSuffixes[i]), values[i]);
    }
    hw::PlayerPrefs::Save();
}

// A null beforeLoad leaves the save as it was opened, and an empty chaseRoom means no ChaseDriver
// is made.
struct View {
    std::string name, scene;
    void (*beforeLoad)() = nullptr;
    std::vector<std::string> commands;  // once the fly-over has handed over
    std::string chaseRoom;              // the cat plays the chase in this room
};

// Built once and kept, so ServeView can hold a pointer to an entry. In seconds of the day 71990 is
// 19:59:50 and 79200 is 22:00; the frames between the two settings let the clock run on from just
// before 20:00.
const std::vector<View>& Views() {
    static const std::vector<View> views = {
        {"reference", "Reference", nullptr, {}, ""},
        {"hall", "Gameplay", nullptr, {"tp 0 0 -4", "lookat Aim_StorageDoor"}, ""},
        // Past 20:00, so the clock puts the lamps on as it does at dusk, then on to 22:00.
        {"street-night", "Gameplay", nullptr,
         {"set Street/Clock DayNightManager time 71990", "frames 10", "set Street/Clock DayNightManager time 79200",
          "frames 10", "tp 2 0 -13", "lookat Street/Town/Lamps/Lamp_2"},
         ""},
        {"living-room", "Gameplay", PlaceFurniture, {"tp 7 0 1.4", "lookat Marker_LivingRoom"}, ""},
        {"chase-kitchen", "Chase", nullptr, {}, "Kitchen"},
    };
    return views;
}

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of the software rasteriser's threads, from their /proc records.
double RasterSeconds() {
    // The records count in clock ticks: at 100 a second, 250 ticks are 2.5 seconds.
    static const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    double total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    while (dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A thread's name may itself hold spaces or brackets, so it ends at the last closing one.
        // A thread that ended before its record was read leaves an empty text and is skipped here.
        const auto open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (stat.compare(open + 1, 8, "llvmpipe") != 0) continue;
        // Past the bracket and the space comes field 3, which is why the count below starts there;
        // 14 is user time and 15 is system time.
        std::istringstream rest(stat.substr(close + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        total += static_cast<double>(utime + stime) / tick;
    }
    closedir(tasks);
    return total;
}

// Pixels of one frame that change when it is drawn again with every mesh on its own
// (only where two surfaces fight for the same depth, whose winner is the one drawn last).
long PixelsInstancingChanges(hw::GlRenderSystem& renderer) {
    // Both pictures are rendered with no game step between them, so only the way of drawing
    // differs. Returns -1 when a picture cannot be read or the sizes differ.
    int w = 0, h = 0, w1 = 0, h1 = 0;
    std::vector<std::uint8_t> instanced, alone;
    renderer.Render();
    if (!renderer.ReadFrame(w, h, instanced)) return -1;
    renderer.SetInstancing(false);
    renderer.Render();
    // The result is kept rather than returned on, so that instancing is back on whichever way the
    // function ends.
    const bool read = renderer.ReadFrame(w1, h1, alone);
    renderer.SetInstancing(true);
    if (!read || w != w1 || h != h1) return -1;
    long changed = 0;
    // Four bytes a pixel, the fourth left out of the comparison; a pixel differing in several
    // colours still counts once.
    for (size_t i = 0; i < instanced.size(); i += 4)
        changed += instanced[i] != alone[i] || instanced[i + 1] != alone[i + 1] || instanced[i + 2] != alone[i + 2];
    return changed;
}

class ViewRun {
public:
    bool Open(const View& view, int width, int height, std::string& why) {
        // Every level is changed, so the current one draws without shadows whichever it is, and
        // its index is kept.
        if (getenv("HW_BENCH_NO_SHADOWS")) {
            std::vector<hw::QualityLevel> levels = hw::QualitySettings::levels();
            for (hw::QualityLevel& level : levels) level.shadows = false;
            hw::QualitySettings::SetLevels(levels, hw::QualitySettings::GetQualityLevel());
        }
        SceneOptions o;
        o.headless = false;
        o.width = width;
        o.height = height;
        o.beforeLoad = view.beforeLoad;
        if (!run_.Open(view.scene, o, why)) return false;
        // Has to wait for run_.Open, since the renderer belongs to the window made there.
        if (getenv("HW_BENCH_NO_KEPT_PICTURES")) renderer().SetKeptPictures(false);
        if (!run_.PastFlyOver()) {
            why = "the fly-over never handed over";
            return false;
        }
        for (const std::string& line : view.commands)
            if (!run_.Command(line, why)) return false;
        if (!view.chaseRoom.empty()) {
            run_.Frames(60);  // everyone settled on the floor
            cat_ = std::make_unique<ChaseDriver>();
            if (!cat_->Begin(run_.world(), view.chaseRoom, why)) return false;
        }
        Frames(120);  // what the first frames upload and build is not the frame's cost
        return true;
    }
    // The cat acts before the frame that shows it. Warm-up and timed frames both come through
    // here, so the chase goes on during them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (cat_) cat_->Step();
            run_.Frames(1);
        }
    }
    // A chase's picture has Granny in it, chasing: the cat looks back at her.
    void ReadyForPicture() {
        // Waits at most 1800 frames, 30 seconds of game time, and then takes the picture as things
        // stand. The last frame goes straight to run_, so the cat gets no step between the lookat
        // and that frame.
        GrannyAI* granny = GrannyAI::Instance.Get();
        if (!cat_ || !granny) return;
        for (int i = 0; i < 1800 && granny->currentState != GrannyState::Chasing; ++i) Frames(1);
        Frames(20);
        std::string why;
        run_.Command("lookat Granny", why);
        run_.Frames(1);
    }
    hw::GlRenderSystem& renderer() { return *run_.loop()->renderer(); }
    hw::WindowedLoop& loop() { return *run_.loop(); }

private:
    SceneRun run_;
    // Declared after run_ and so destroyed before it, while the world it was begun on still
    // exists.
    std::unique_ptr<ChaseDriver> cat_;
};

}  // namespace

const std::vector<std::string>& ViewNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const View& v : Views()) out.push_back(v.name);
        return out;
    }();
    return names;
}

int ServeView(const std::string& name, int width, int height) {
    // The answers go out on a descriptor of their own: whatever a library prints goes to the log.
    FILE* out = fdopen(dup(1), "w");
    // Must follow the dup above, which keeps the real standard output; from here descriptor 1 is
    // the log.
    dup2(2, 1);
    const View* view = nullptr;
    for (const View& v : Views())
        if (v.name == name) view = &v;
    ViewRun run;
    // Stands as the answer when the name is not in the table, because Open, which would replace
    // it, is then not called.
    std::string why = "no view named '" + name + "'";
    if (!view || !run.Open(*view, width, height, why)) {
        std::fprintf(out, "error %s\n", why.c_str());
        return 1;
    }
    const long changed = PixelsInstancingChanges(run.renderer());
    std::fprintf(stderr, "%s: %d renderers drawn through %d static batches\n", name.c_str(),
                 run.renderer().staticBatchMembers(), run.renderer().staticBatchCount());
    std::fprintf(out, "ready %ld\n", changed);
    // The stream is buffered, so without a flush the asking process would wait for a line still
    // held here.
    std::fflush(out);
    for (std::string line; std::getline(std::cin, line) && line != "quit";) {
        std::istringstream in(line);
        std::string order;
        in >> order;
        if (order == "run") {
            // These hold for whatever the order leaves out: a bare "run" draws for one second and
            // at least one frame.
            double seconds = 1;
            int minFrames = 1;
            in >> seconds >> minFrames;
            const double wall0 = Seconds(CLOCK_MONOTONIC), main0 = Seconds(CLOCK_THREAD_CPUTIME_ID),
                         all0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), raster0 = RasterSeconds();
            int frames = 0;
            // Both limits must be met. For "run 0.5 30" at 40 ms a frame, the half second is over
            // after 13 frames, but drawing goes on to 30, about 1.2 seconds.
            while (frames < minFrames || Seconds(CLOCK_MONOTONIC) - wall0 < seconds) {
                run.Frames(1);
                ++frames;
            }
            std::fprintf(out, "%d %.6f %.6f %.6f %.6f %d\n", frames, Seconds(CLOCK_MONOTONIC) - wall0,
                        Seconds(CLOCK_THREAD_CPUTIME_ID) - main0, Seconds(CLOCK_PROCESS_CPUTIME_ID) - all0,
                        RasterSeconds() - raster0, run.renderer().lastDrawItems());
        } else if (order == "shot") {
            std::string file, error;
            in >> file;
            // In a chase this plays the game on and turns the view, so a later run times a
            // different moment.
            run.ReadyForPicture();
            if (run.loop().Capture(file, error)) std::fprintf(out, "ok\n");
            else std::fprintf(out, "error %s\n", error.c_str());
        } else {
            std::fprintf(out, "error unknown order '%s'\n", order.c_str());
        }
        std::fflush(out);
    }
    return 0;
}

}  // namespace bench

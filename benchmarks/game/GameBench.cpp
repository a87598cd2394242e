// The game's own scenes against the frame budget: headless frames of "Gameplay"
// (plain and with ten times the people and crockery) and of "Chase" with Granny
// chasing, drawn frames of "Gameplay" beside the reference room, and the game
// binary's load time and peak memory as a player's process would see them.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/device/Application.h"
#include "platform/device/DataPaths.h"
#include "platform/gl/GlRenderSystem.h"
#include "platform/gl/GlTypes.h"
#include "platform/gl/PngFile.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/random/Random.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/WindowedLoop.h"

#include "game/GameTypes.h"
#include "game/chase/BrokenItem.h"
#include "game/chase/GrannyAI.h"
#include "game/interaction/BoxScript.h"
#include "game/world/CivilianController.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("hw-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
    hw::AssetDatabase::SetRoot(HW_SOURCE_DIR "/assets");
    if (std::filesystem::is_directory(HW_GENERATED_ASSETS))
        hw::AssetDatabase::AddFallbackRoot(HW_GENERATED_ASSETS);
    hw::RegisterPlatformTypes();
    hw::RegisterGlTypes();
    game::RegisterGameTypes();
}

// A scene of the build list in a world of its own, with an empty save of its own.
class SceneRun {
public:
    bool Open(const std::string& scene, bool headless, std::string& why) {
        RegisterOnce();
        save_ = FreshDir("save");
        hw::DataPaths::SetDataDir(save_.string());
        store_ = hw::PrefsStore::Open((save_ / "prefs.sqlite").string());
        hw::PlayerPrefs::Use(store_.get());
        hw::Random::InitState(7);
        hw::Application::SetHeadless(headless);
        world_ = std::make_unique<hw::World>();
        world_->SetHeadless(headless);
        hw::SceneSystem& scenes = hw::AddEngineSystems(*world_);
        if (!headless) {
            if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
            loop_ = std::make_unique<hw::WindowedLoop>(*world_);
            hw::WindowOptions o;
            o.hidden = true;
            o.vsync = false;
            o.mute = true;
            if (!loop_->Open(o, why)) {
                why = "no GL window: " + why;
                return false;
            }
            loop_->renderer()->SetFinishEachFrame(true);
        }
        if (!scenes.LoadBuildList() || !scenes.LoadScene(scene)) {
            why = "the scene '" + scene + "' did not load";
            return false;
        }
        Frames(1);
        return true;
    }
    ~SceneRun() {
        loop_.reset();
        world_.reset();
        hw::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(save_, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (loop_)
                loop_->Frame(kDt);
            else
                world_->Step(kDt);
        }
    }
    hw::World& world() { return *world_; }
    hw::WindowedLoop* loop() { return loop_.get(); }

private:
    std::filesystem::path save_;
    std::unique_ptr<hw::PrefsStore> store_;
    std::unique_ptr<hw::World> world_;
    std::unique_ptr<hw::WindowedLoop> loop_;
};

void TimeFrames(benchmark::State& state, SceneRun& run) {
    for (auto _ : state) run.Frames(1);
}

void BM_GameplayFrame(benchmark::State& state) {
    SceneRun run;
    std::string why;
    if (!run.Open("Gameplay", true, why)) return state.SkipWithError(why.c_str());
    run.Frames(300);  // past the intro, people out on the street
    TimeFrames(state, run);
}

// Every civilian and every breakable (loose boxes and crockery, plates) copied
// nine more times beside itself. The copies must be walking by the time the
// frames are timed, or the row would time ten times the statues.
void BM_GameplayFrameCrowded(benchmark::State& state) {
    SceneRun run;
    std::string why;
    if (!run.Open("Gameplay", true, why)) return state.SkipWithError(why.c_str());
    hw::World& world = run.world();
    auto civilians = [&] { return world.FindObjectsOfType<Hestrel::CivilianController>(); };
    auto breakables = [&] {
        std::vector<hw::SceneObject*> all;
        for (auto* b : world.FindObjectsOfType<Hestrel::BoxScript>()) all.push_back(b->gameObject());
        for (auto* b : world.FindObjectsOfType<BrokenItem>()) all.push_back(b->gameObject());
        return all;
    };
    const size_t people = civilians().size(), things = breakables().size();
    if (people == 0 || things == 0) return state.SkipWithError("no civilians or no breakables to multiply");
    std::vector<hw::SceneObject*> originals = breakables();
    for (auto* c : civilians()) originals.push_back(c->gameObject());
    std::vector<std::pair<hw::Transform*, hw::Vector3>> copiedPeople;
    for (hw::SceneObject* o : originals)
        for (int i = 1; i < 10; ++i) {
            hw::Transform* t = o->transform();
            hw::Vector3 offset(0.4f * static_cast<float>(i % 3), 0, 0.4f * static_cast<float>(i / 3));
            hw::SceneObject* copy = world.Instantiate(*o, t->position() + offset, t->rotation(), t->parent());
            if (copy && copy->GetComponent<Hestrel::CivilianController>())
                copiedPeople.emplace_back(copy->transform(), copy->transform()->position());
        }
    if (civilians().size() != 10 * people || breakables().size() != 10 * things)
        return state.SkipWithError("the copies did not all arrive");
    run.Frames(300);
    int walked = 0;
    for (const auto& [t, from] : copiedPeople) walked += hw::Vector3::Distance(t->position(), from) > 0.5f;
    if (walked * 2 < static_cast<int>(copiedPeople.size()))
        return state.SkipWithError("most copied civilians stood still");
    TimeFrames(state, run);
    state.counters["civilians"] = static_cast<double>(10 * people);
    state.counters["breakables"] = static_cast<double>(10 * things);
    state.counters["copies_walked"] = static_cast<double>(walked) / static_cast<double>(copiedPeople.size());
}

// Granny is sent to search where a plate broke with the cat in sight, so she
// chases; the chase is made to last and the cat steps out of her reach (off the
// clock) whenever she closes in, so every timed frame is a chase frame.
void BM_ChaseFrameGrannyChasing(benchmark::State& state) {
    SceneRun run;
    std::string why;
    if (!run.Open("Chase", true, why)) return state.SkipWithError(why.c_str());
    auto grannies = run.world().FindObjectsOfType<GrannyAI>();
    if (grannies.empty() || !grannies.front()->cat.Get()) return state.SkipWithError("no Granny or no cat in the scene");
    GrannyAI* granny = grannies.front();
    hw::Transform* cat = granny->cat.Get();
    run.Frames(60);  // everyone settled on the floor
    std::mt19937 rng(11);
    // A point of her floor at about `distance` she can walk to.
    auto placeCat = [&](float distance) {
        const hw::Vector3 from = granny->transform()->position();
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (int attempt = 0; attempt < 64; ++attempt) {
            float a = angle(rng);
            hw::Vector3 want = from + hw::Vector3(std::cos(a), 0, std::sin(a)) * distance;
            hw::NavMeshHit hit;
            if (!hw::NavMesh::SamplePosition(want, hit, 0.5f) || std::fabs(hit.position.y - from.y) > 0.5f) continue;
            float d = hw::Vector3::Distance(hit.position, from);
            if (d < distance - 0.6f || d > distance + 0.6f) continue;
            hw::NavMeshPath path;
            if (!hw::NavMesh::CalculatePath(from, hit.position, hw::NavMesh::AllAreas, path) ||
                path.status != hw::NavMeshPathStatus::PathComplete)
                continue;
            cat->SetPosition(hit.position);
            return true;
        }
        return false;
    };
    granny->chaseDuration = 1e9f;
    if (!placeCat(granny->detectionRange + 3)) return state.SkipWithError("no room for the cat away from Granny");
    granny->OnPlateBreak(granny->transform()->position());
    run.Frames(2);  // at the spot, nobody in sight: she searches
    if (!placeCat(granny->detectionRange - 1.5f)) return state.SkipWithError("no room for the cat near Granny");
    run.Frames(2);
    if (granny->currentState != GrannyState::Chasing) return state.SkipWithError("Granny never chased");
    long chasing = 0, frames = 0, steps = 0;
    for (auto _ : state) {
        if (hw::Vector3::Distance(granny->transform()->position(), cat->position()) < granny->attackRange + 1) {
            state.PauseTiming();
            placeCat(granny->detectionRange - 1);
            ++steps;
            state.ResumeTiming();
        }
        run.Frames(1);
        ++frames;
        chasing += granny->currentState == GrannyState::Chasing;
    }
    state.counters["chasing_share"] = frames ? static_cast<double>(chasing) / static_cast<double>(frames) : 0;
    state.counters["cat_steps_away"] = static_cast<double>(steps);
    if (chasing * 100 < frames * 99) state.SkipWithError("Granny stopped chasing during the timed frames");
}

double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The pixels of one frame that change when it is drawn again with every mesh
// on its own (only where two surfaces fight for the same depth, whose winner
// is the one drawn last); -1 when the frame cannot be read. HW_BENCH_SHOT_DIR
// keeps both pictures.
long PixelsInstancingChanges(hw::GlRenderSystem& renderer) {
    int w = 0, h = 0, w1 = 0, h1 = 0;
    std::vector<std::uint8_t> instanced, alone;
    renderer.Render();
    if (!renderer.ReadFrame(w, h, instanced)) return -1;
    renderer.SetInstancing(false);
    renderer.Render();
    const bool read = renderer.ReadFrame(w1, h1, alone);
    renderer.SetInstancing(true);
    if (!read || w != w1 || h != h1) return -1;
    long changed = 0;
    for (size_t i = 0; i < instanced.size(); i += 4)
        changed += instanced[i] != alone[i] || instanced[i + 1] != alone[i + 1] || instanced[i + 2] != alone[i + 2];
    if (const char* dir = getenv("HW_BENCH_SHOT_DIR")) {
        std::string error;
        hw::WritePng(std::string(dir) + "/instanced.png", w, h, instanced, error);
        hw::WritePng(std::string(dir) + "/alone.png", w, h, alone, error);
    }
    return changed;
}

void DrawnFrame(benchmark::State& state, const char* scene) {
    SceneRun run;
    std::string why;
    if (!run.Open(scene, false, why)) return state.SkipWithError(why.c_str());
    run.Frames(60);
    hw::GlRenderSystem& renderer = *run.loop()->renderer();
    const long changed = PixelsInstancingChanges(renderer);
    const double cpuBefore = ProcessCpuSeconds();
    long frames = 0;
    for (auto _ : state) {
        run.Frames(1);
        ++frames;
    }
    // The software renderer's threads' work too, which the machine's load hardly moves.
    state.counters["cpu_ms_all_threads"] =
        1000 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(std::max(frames, 1L));
    state.counters["draws"] = renderer.lastDrawItems();
    state.counters["px_changed"] = static_cast<double>(changed);
}

void BM_GameplayDrawnFrame(benchmark::State& state) { DrawnFrame(state, "Gameplay"); }
void BM_ReferenceDrawnFrame(benchmark::State& state) { DrawnFrame(state, "Reference"); }

// The game binary as a player starts it, headless: seconds of wall time from
// the fork to the line it prints once its frames are run (before it tears the
// world down; to its exit when it prints none), and its peak memory then.
// The peak resident memory of the running game itself. The rusage of its exit
// would not do: a child forked from this process starts out holding this
// process's pages, and that peak stays on its record after the exec.
long PeakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct ProcessRun {
    double seconds = -1;
    double peakMb = 0;
    int status = -1;
};

ProcessRun RunGame(const std::vector<std::string>& args) {
    ProcessRun out;
    std::vector<char*> argv;
    std::vector<std::string> all = {HW_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A terminal, so its standard output is line-buffered and the line comes
    // when it is printed, not when the process exits.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || !::ptsname(master)) {
        if (master >= 0) ::close(master);
        return out;
    }
    std::string slaveName = ::ptsname(master);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
        if (slave >= 0) ::dup2(slave, 1);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 2);
        ::close(master);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) {
        ::close(master);
        return out;
    }
    std::string printed;
    char buffer[4096];
    double marked = -1;
    long peakKb = -1;
    // Reading ends with EIO once the child's side of the terminal is closed.
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<size_t>(n));
        if (marked < 0 && printed.find("headless frames.") != std::string::npos) {
            marked = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            peakKb = PeakKb(pid);
        }
    }
    ::close(master);
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return out;
    double exited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.seconds = marked >= 0 ? marked : exited;
    out.peakMb = static_cast<double>(peakKb >= 0 ? peakKb : usage.ru_maxrss) / 1024.0;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Process start to the first frame: the run ends after it.
void LoadGameplay(benchmark::State& state, bool cached) {
    auto save = FreshDir("load");
    std::vector<std::string> args = {"--headless", "--scene", "Gameplay", "--frames", "1",
                                     "--save-dir", save.string()};
    if (cached && RunGame(args).status != 0) return state.SkipWithError("Gameplay did not run");
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            std::filesystem::remove_all(save / "navmesh");
            state.ResumeTiming();
        }
        ProcessRun r = RunGame(args);
        if (r.status != 0) return state.SkipWithError("Gameplay did not run");
        state.SetIterationTime(r.seconds);
    }
    std::filesystem::remove_all(save);
}

void BM_GameplayLoadCached(benchmark::State& state) { LoadGameplay(state, true); }
void BM_GameplayLoadColdBake(benchmark::State& state) { LoadGameplay(state, false); }

// 60 s of play at 60 frames a second.
void BM_GameplayPeakMemory(benchmark::State& state) {
    auto save = FreshDir("memory");
    double peak = 0;
    for (auto _ : state) {
        ProcessRun r = RunGame({"--headless", "--scene", "Gameplay", "--frames", "3600",
                                "--save-dir", save.string()});
        if (r.status != 0) return state.SkipWithError("Gameplay did not run");
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakMb);
    }
    state.counters["peak_mb"] = peak;
    std::filesystem::remove_all(save);
}

BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GameplayFrameCrowded)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ChaseFrameGrannyChasing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GameplayLoadCached)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_GameplayLoadColdBake)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_GameplayDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ReferenceDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GameplayPeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

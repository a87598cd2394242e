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

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/device/Application.h"
#include "platform/device/DataPaths.h"
#include "platform/gl/GlRenderSystem.h"
#include "platform/gl/GlTypes.h"
#include "platform/log/Debug.h"
#include "platform/random/Random.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/WindowedLoop.h"

#include "game/GameTypes.h"
#include "game/chase/BrokenItem.h"
#include "game/chase/GrannyAI.h"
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

// Every civilian and every breakable copied nine more times beside itself.
void BM_GameplayFrameCrowded(benchmark::State& state) {
    SceneRun run;
    std::string why;
    if (!run.Open("Gameplay", true, why)) return state.SkipWithError(why.c_str());
    std::vector<hw::SceneObject*> originals;
    for (auto* c : run.world().FindObjectsOfType<Hestrel::CivilianController>()) originals.push_back(c->gameObject());
    for (auto* b : run.world().FindObjectsOfType<BrokenItem>()) originals.push_back(b->gameObject());
    if (originals.empty()) return state.SkipWithError("no civilians or breakables to multiply");
    for (hw::SceneObject* o : originals)
        for (int i = 1; i < 10; ++i) {
            hw::Transform* t = o->transform();
            hw::Vector3 offset(0.4f * static_cast<float>(i % 3), 0, 0.4f * static_cast<float>(i / 3));
            run.world().Instantiate(*o, t->position() + offset, t->rotation(), t->parent());
        }
    state.counters["copied"] = static_cast<double>(originals.size());
    run.Frames(300);
    TimeFrames(state, run);
}

// The cat stays a few steps in front of Granny, so she keeps chasing.
void BM_ChaseFrameGrannyChasing(benchmark::State& state) {
    SceneRun run;
    std::string why;
    if (!run.Open("Chase", true, why)) return state.SkipWithError(why.c_str());
    auto grannies = run.world().FindObjectsOfType<GrannyAI>();
    hw::SceneObject* cat = run.world().FindWithTag("Player");
    if (grannies.empty() || !cat) return state.SkipWithError("no Granny or no cat in the scene");
    GrannyAI* granny = grannies.front();
    auto keepAhead = [&] {
        hw::Transform* g = granny->transform();
        cat->transform()->SetPosition(g->position() + g->forward() * 3.5f);
    };
    for (int i = 0; i < 600 && granny->currentState != GrannyState::Chasing; ++i) {
        keepAhead();
        run.Frames(1);
    }
    if (granny->currentState != GrannyState::Chasing) return state.SkipWithError("Granny never chased");
    long chasing = 0, frames = 0;
    for (auto _ : state) {
        keepAhead();
        run.Frames(1);
        ++frames;
        chasing += granny->currentState == GrannyState::Chasing;
    }
    state.counters["chasing_share"] = frames ? static_cast<double>(chasing) / static_cast<double>(frames) : 0;
}

void DrawnFrame(benchmark::State& state, const char* scene) {
    SceneRun run;
    std::string why;
    if (!run.Open(scene, false, why)) return state.SkipWithError(why.c_str());
    run.Frames(60);
    TimeFrames(state, run);
    state.counters["draws"] = run.loop()->renderer()->lastDrawItems();
}

void BM_GameplayDrawnFrame(benchmark::State& state) { DrawnFrame(state, "Gameplay"); }
void BM_ReferenceDrawnFrame(benchmark::State& state) { DrawnFrame(state, "Reference"); }

// The game binary as a player starts it, headless; seconds of wall time and peak memory.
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
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) return out;
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return out;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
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

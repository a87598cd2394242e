/*
 * Plays one scene over a save folder of its own, for timing by the caller. Open builds from the
 * bottom up: the save folder, the store over it, the world, a window loop unless headless, then
 * the scene and a console. Frames and Command need an Open that returned true. The data folder,
 * the preferences store and the random state are shared by the whole process.
 */
#include "benchmarks/game/SceneRun.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/console/Console.h"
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
#include "game/save/SaveLayout.h"
#include "game/scenes/TimelineManager.h"

namespace bench {
namespace {

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
    hw::AssetDatabase::SetRoot(HW_SOURCE_DIR "/assets");
    // Added only when the folder exists, so a build without generated assets looks in the source
    // tree alone.
    if (std::filesystem::is_directory(HW_GENERATED_ASSETS))
        hw::AssetDatabase::AddFallbackRoot(HW_GENERATED_ASSETS);
    hw::RegisterPlatformTypes();
    hw::RegisterGlTypes();
    game::RegisterGameTypes();
}

}  // namespace

// The process id keeps two processes apart. Within one process the same name gives the same path
// and empties it, so FreshDir("save") serves one open SceneRun at a time.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("hw-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

SceneRun::SceneRun() = default;

// The console and the loop were built on the world, so they go before it. PlayerPrefs lets go of
// the store before it is freed, and the folder goes last. The error code keeps a failed removal
// from throwing out of the destructor.
SceneRun::~SceneRun() {
    console_.reset();
    loop_.reset();
    world_.reset();
    hw::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::error_code ec;
    if (!save_.empty()) std::filesystem::remove_all(save_, ec);
}

bool SceneRun::Open(const std::string& scene, const SceneOptions& options, std::string& why) {
    RegisterOnce();
    save_ = FreshDir("save");
    hw::DataPaths::SetDataDir(save_.string());
    store_ = hw::PrefsStore::Open((save_ / "prefs.sqlite").string());
    hw::PlayerPrefs::Use(store_.get());
    // As the game opens its saves before the first scene.
    if (!game::SaveLayout::Open()) {
        why = game::SaveLayout::RefusedBecause();
        return false;
    }
    if (options.beforeLoad) options.beforeLoad();
    // A fixed seed, set before the world exists, starts each run's loading from the same random
    // state.
    hw::Random::InitState(7);
    hw::Application::SetHeadless(options.headless);
    world_ = std::make_unique<hw::World>();
    world_->SetHeadless(options.headless);
    hw::SceneSystem& scenes = hw::AddEngineSystems(*world_);
    if (!options.headless) {
        // The final 0 leaves a video driver already set in the environment in force.
        if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        loop_ = std::make_unique<hw::WindowedLoop>(*world_);
        hw::WindowOptions o;
        o.width = options.width;
        o.height = options.height;
        o.vsync = false;
        o.mute = true;
        // Alone on its display nothing takes its focus, but a lost one must not stop the frames.
        o.pauseInBackground = false;
        if (!loop_->Open(o, why)) {
            why = "no GL window: " + why;
            return false;
        }
        // The frame's pixels are drawn by the time it is counted.
        loop_->renderer()->SetFinishEachFrame(true);
        // To measure what merging the still meshes and the depth pre-pass give.
        if (getenv("HW_BENCH_NO_BATCHING")) loop_->renderer()->SetStaticBatching(false);
        if (getenv("HW_BENCH_NO_PREPASS")) loop_->renderer()->SetDepthPrepass(false);
    }
    if (!scenes.LoadBuildList() || !scenes.LoadScene(scene)) {
        why = "the scene '" + scene + "' did not load";
        return false;
    }
    console_ = std::make_unique<hw::Console>(*world_, kDt, [](const std::string&) {});
    Frames(1);
    return true;
}

void SceneRun::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (loop_)
            loop_->Frame(kDt);
        else
            world_->Step(kDt);
    }
}

// A live TimelineManager counts as the fly-over still running, so a scene without one returns at
// once. The default 1200 frames are 20 seconds of game time.
bool SceneRun::PastFlyOver(int limit) {
    for (int i = 0; i < limit; ++i) {
        if (!TimelineManager::Instance.Get()) return true;
        Frames(1);
    }
    // The loop looks before each frame, so the last frame's effect is seen only here.
    return !TimelineManager::Instance.Get();
}

// The frames a command asks for run before its after step. A failed command runs neither.
bool SceneRun::Command(const std::string& line, std::string& why) {
    hw::ConsoleResult r = console_->RunText(line);
    if (!r.ok) {
        why = "'" + line + "': " + r.error;
        return false;
    }
    if (r.frames > 0) Frames(r.frames);
    if (r.after) r.after();
    return true;
}

}  // namespace bench

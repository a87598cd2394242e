/*
 * Takes the program from its command line to its exit status. RunApp settles the options first,
 * then the process-wide services (log, asset roots, random seed, data folder, settings), then the
 * registered types, the saved preferences and the world. It ends in one of two loops, windowed
 * through RunInWindow or headless, both able to drive a scenario and feed a recorder. The order of
 * setup matters, because later steps read paths and settings that earlier ones put in place.
 */
#include "platform/app/App.h"

#include "platform/app/PlatformTypes.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <utility>
#include <random>

#include "platform/app/AppOptions.h"
#include "platform/app/AssetRoot.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/app/ScenarioRecorder.h"
#include "platform/assets/Asset.h"
#include "platform/console/ScenarioRunner.h"
#include "platform/device/Application.h"
#include "platform/device/DataPaths.h"
#include "platform/gl/GlTypes.h"
#include "platform/input/Input.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/random/Random.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/settings/GameSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/window/WindowedLoop.h"

namespace hw {
namespace {

// Hands the status back so that a caller can report and leave in one statement, as in return
// Fail(2, error).
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "hearthwork: %s\n", message.c_str());
    return status;
}

// The saved settings live in the data folder for the whole run and are saved on the way out.
class PrefsSession {
public:
    explicit PrefsSession(const std::function<bool()>& openSaves)
        : store_(PrefsStore::Open(DataPaths::DataFile("prefs.sqlite"))) {
        // The file store is already in use when openSaves runs, so that callback can reach
        // PlayerPrefs.
        PlayerPrefs::Use(store_.get());
        if (!openSaves || openSaves()) return;
        // When openSaves returns false the run goes on with preferences held in memory.
        // PlayerPrefs lets go of the old store first, because assigning store_ destroys it and
        // would leave a dangling pointer.
        PlayerPrefs::Use(nullptr);
        store_ = PrefsStore::OpenInMemory();
        PlayerPrefs::Use(store_.get());
    }
    ~PrefsSession() {
        // Saving comes before PlayerPrefs is detached, and the store itself is destroyed only
        // after this body ends.
        store_->Save();
        PlayerPrefs::Use(nullptr);
    }
    PrefsSession(const PrefsSession&) = delete;
    PrefsSession& operator=(const PrefsSession&) = delete;

private:
    std::unique_ptr<PrefsStore> store_;
};

bool LoadFirstScene(SceneSystem& scenes, const std::string& scene) {
    // The build list is loaded even when a scene is named; its result matters only when the first
    // listed scene has to be used.
    bool haveList = scenes.LoadBuildList();
    if (!scene.empty()) return scenes.LoadScene(scene);
    if (!haveList || scenes.buildList().count() == 0) {
        Debug::LogError("No --scene given and no scene in the build list");
        return false;
    }
    return scenes.LoadScene(0);
}


int RunInWindow(World& world, const AppOptions& options, ScenarioRunner* runner,
                ScenarioRecorder* recorder, const std::function<bool()>& loadScene) {
    WindowOptions w;
    const GameSettings& settings = SettingsFile::Current();
    w.width = settings.display.width;
    w.height = settings.display.height;
    // The command line can switch fullscreen or mute on but not off: a true in the settings stands
    // whatever the options say.
    w.fullscreen = options.fullscreen || settings.display.fullscreen;
    w.mute = options.mute || settings.audio.mute;
    w.volume = settings.audio.volume;
    w.fontPath = options.font.empty() ? settings.font : options.font;
    w.maxFrames = options.frames;
    // Without a fixed step, options.dt is not passed on and the window options keep their own
    // default.
    if (options.fixedStep) w.fixedStep = options.dt;
    if (!options.screenshot.empty()) {
        w.screenshotFile = options.screenshot;
        w.screenshotAt = options.screenshotAt;
    }
    // The callback copies the raw pointers, either of which may be null; RunApp owns both objects
    // and keeps them until the loop has returned.
    int status = RunWindowed(world, w, [runner, recorder] {
        // Called after each frame's step: the first call is where a scenario starts.
        if (recorder && !recorder->started()) recorder->Start();
        // BeforeFrame returning false ends the run with the runner's status, after any error has
        // gone to both the log and stderr. The finished check keeps a completed scenario from
        // being stepped again.
        if (runner && !runner->finished() && !runner->BeforeFrame()) {
            if (!runner->error().empty()) {
                Debug::LogError(runner->error());
                std::fprintf(stderr, "%s\n", runner->error().c_str());
            }
            Application::Quit(runner->status());
        }
    }, loadScene);
    return status;
}

}  // namespace

int RunApp(int argc, const char* const* argv, const std::function<void()>& registerGameTypes,
           const std::function<bool()>& openSaves) {
    AppOptions options;
    std::string error;
    // Status 2 marks a bad option or a file or folder that cannot be used; a faulty scenario or a
    // scene that fails to load gives 1.
    if (!ParseAppOptions(argc, argv, options, error)) return Fail(2, error);
    if (options.help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    // Output and settings paths are prepared before any real work, so a bad one ends the run at
    // once and not after a long session.
    for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--log", options.logFile},
                                       {"--settings", options.settings},
                                       {"--record", options.record}})
        if (!path.empty() && !PrepareFileFor(option, path, error)) return Fail(2, error);
    if (!options.logFile.empty() && !Debug::SetLogFile(options.logFile))
        return Fail(2, "cannot write the log file " + options.logFile);
    std::string assets = options.assets.empty() ? FindAssetRoot() : options.assets;
    if (assets.empty()) return Fail(2, "cannot find the asset folder; name it with --assets DIR");
    AssetDatabase::SetRoot(assets);
    // The generated root is optional: when none is found, the main asset root serves alone.
    if (std::string generated = FindGeneratedAssetRoot(); !generated.empty())
        AssetDatabase::AddFallbackRoot(generated);
    if (options.seed) Random::InitState(*options.seed);
    if (!options.saveDir.empty()) {
        if (!DataPaths::EnsureDir(options.saveDir))
            return Fail(2, "cannot use " + options.saveDir + " as the save folder");
        // This must come before PrefsSession is built, since that asks DataPaths where
        // prefs.sqlite lives.
        DataPaths::SetDataDir(options.saveDir);
    }
    // A save folder on the command line keeps the run's settings beside its saves, so
    // test and portable runs never touch the player's own file.
    std::string settingsPath = options.settings;
    if (settingsPath.empty())
        settingsPath = options.saveDir.empty() ? SettingsFile::DefaultPath()
                                               : options.saveDir + "/settings.toml";
    GameSettings settings;
    SettingsFile::Load(settingsPath, settings);
    // RunInWindow reads the settings back through SettingsFile::Current, so they have to be set
    // before the loop starts.
    SettingsFile::SetCurrent(settings);
    Input::SetMouseLook(settings.mouse.scale, settings.mouse.invertY);

    Scenario scenario;
    if (!options.scenario.empty()) {
        std::vector<std::string> errors;
        if (!Scenario::ReadFile(options.scenario, scenario, errors)) {
            // Each bad line is printed before the summary, so a scenario can be corrected in one
            // go.
            for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            return Fail(1, "the scenario has " + std::to_string(errors.size()) + " bad line(s)");
        }
    }

    // A recording names its seed, so a run without one gets one to name.
    ScenarioRecorder recorder;
    if (!options.record.empty()) {
        std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
        // A seed given with --seed was applied earlier; only a freshly drawn one still has to be
        // set here.
        if (!options.seed) Random::InitState(seed);
        // Builds the command for the recording's header, such as "hearthwork --headless --scene
        // Town --seed 7 --scenario run.txt". Options left empty are omitted.
        std::string replay = "hearthwork --headless" +
                             (options.assets.empty() ? std::string() : " --assets " + options.assets) +
                             (options.scene.empty() ? std::string() : " --scene " + options.scene) +
                             " --seed " + std::to_string(seed) + " --scenario " + options.record;
        if (!options.headless) replay += " (frame times were real; a headless replay steps 1/60 s)";
        if (!recorder.Open(options.record,
                           {"Recorded by hearthwork --record. Replay it from the save folder as it",
                            "was when the recording began:", "  " + replay},
                           error))
            return Fail(2, error);
    }
    // Both loops take null to mean that nothing is being recorded.
    ScenarioRecorder* recording = options.record.empty() ? nullptr : &recorder;

    Application::SetHeadless(options.headless);
    RegisterPlatformTypes();
    // After the asset roots: it provides built-in sprites, which a new root would drop.
    RegisterGlTypes();
    if (registerGameTypes) registerGameTypes();
    // Declared before the world and therefore destroyed after it, so preferences stay available
    // while the world is torn down and are saved last.
    PrefsSession prefs(openSaves);
    World world;
    world.SetHeadless(options.headless);
    SceneSystem& scenes = AddEngineSystems(world);
    // With nobody to look at an empty world, a scene that cannot be built ends the run.
    if (options.headless || !options.scenario.empty())
        scenes.SetOnBuildFailed([](const std::string& name) {
            std::fprintf(stderr, "hearthwork: the scene '%s' could not be built (see the log)\n", name.c_str());
            Application::Quit(1);
        });
    auto loadScene = [&scenes, &options] {
        if (LoadFirstScene(scenes, options.scene)) return true;
        Fail(1, "the scene '" + options.scene + "' did not load (see the log)");
        return false;
    };
    // Moves the scenario into the runner, so it may be called only once; each of the two paths
    // below does so a single time. Without a scenario it returns null.
    auto makeRunner = [&] {
        std::unique_ptr<ScenarioRunner> r;
        if (!options.scenario.empty())
            r = std::make_unique<ScenarioRunner>(world, std::move(scenario), options.dt,
                                                 [](const std::string& line) { std::cout << line << std::endl; });
        return r;
    };
    if (!options.headless) {
        // The scene is read while the window opens.
        std::unique_ptr<ScenarioRunner> runner = makeRunner();
        int status = RunInWindow(world, options, runner.get(), recording, loadScene);
        recorder.Finish();
        return status;
    }
    // Here the scene loads before the runner is made and the loop begins, and a failure ends the
    // run with status 1.
    if (!loadScene()) return 1;
    std::unique_ptr<ScenarioRunner> runner = makeRunner();

    // An explicit count wins, even 0. A negative count becomes -1 with a scenario and
    // kDefaultFrames without one.
    long limit = options.frames >= 0 ? options.frames : (runner ? -1 : AppOptions::kDefaultFrames);
    LoopResult result = RunHeadless(world, options.dt, limit, runner.get(), recording);
    recorder.Finish();
    if (!result.error.empty()) {
        Debug::LogError(result.error);
        std::fprintf(stderr, "%s\n", result.error.c_str());
    }
    // With a scenario, stdout carries the runner's own lines, so the frame count is left out.
    if (!runner) std::printf("Ran %ld headless frames.\n", result.frames);
    return result.status;
}

}  // namespace hw

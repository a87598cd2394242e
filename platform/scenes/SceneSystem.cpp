/*
 * Loads scenes in two stages: a file is first read into a checked plan, then the world is asked to
 * switch and builds the plan in a callback at the end of the frame. Immediate loads, reloads and
 * background loads meet in Switch(), whose callback is the one place that updates the active
 * scene. Background loads advance in ReadInput(), one step a frame, and share their AsyncOperation
 * with the caller. Work that needs the finished scene is parked in afterLoad_ until SceneLoaded()
 * runs.
 */
#include "platform/scenes/SceneSystem.h"

#include "platform/render/RenderSettings.h"

#include <filesystem>
#include <system_error>

#include "platform/assets/Asset.h"
#include "platform/loader/ScenePlan.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"

namespace hw {

// One background load, kept in background_ until its operation is done. switching becomes true
// when the plan has gone to the world, which is how a displaced switch is told from one not yet
// asked for.
struct SceneSystem::Background {
    Target target;
    std::unique_ptr<ScenePreparation> prep;
    std::shared_ptr<AsyncOperation> op;
    bool switching = false;
};

SceneSystem::SceneSystem(World& world) : world_(world) {}
SceneSystem::~SceneSystem() = default;

bool SceneSystem::LoadBuildList(const std::string& assetPath) {
    LoadReport report;
    if (BuildList::Read(assetPath, buildList_, report)) return true;
    report.LogAll();
    return false;
}

bool SceneSystem::switchPending() const { return world_.SceneSwitchPending(); }

bool SceneSystem::FindIndex(int buildIndex, Target& out) const {
    const BuildEntry* e = buildList_.At(buildIndex);
    if (!e) {
        Debug::LogError("No scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                        std::to_string(buildList_.count()) + ")");
        return false;
    }
    std::string error;
    out = {e->name, e->path, AssetDatabase::Resolve(e->path, error), buildIndex};
    return true;
}

// Tries a build-list name, then an asset path, then a path on disk; the first match wins.
bool SceneSystem::Find(const std::string& nameOrPath, Target& out) const {
    int index = buildList_.IndexOf(nameOrPath);
    if (index >= 0) return FindIndex(index, out);
    std::error_code ec;
    std::string error;
    std::string asset = AssetDatabase::Resolve(nameOrPath, error);
    std::string stem = std::filesystem::path(nameOrPath).stem().string();
    if (!asset.empty() && std::filesystem::is_regular_file(asset, ec)) {
        // A file reached by path still gets its build index and listed name if the list has it:
        // with Startup at scenes/Startup.json as the first entry, that path gives index 0.
        // Otherwise the name is the file's stem.
        out = {stem, nameOrPath, asset, buildList_.IndexOfPath(nameOrPath)};
        if (out.buildIndex >= 0) out.name = buildList_.At(out.buildIndex)->name;
        return true;
    }
    if (std::filesystem::is_regular_file(nameOrPath, ec)) {
        out = {stem, nameOrPath, nameOrPath, -1};
        return true;
    }
    Debug::LogError("No scene '" + nameOrPath +
                    "': not in the build list, and no such scene file");
    return false;
}

bool SceneSystem::LoadScene(const std::string& nameOrPath) {
    Target t;
    return Find(nameOrPath, t) && Load(t);
}

bool SceneSystem::LoadScene(int buildIndex) {
    Target t;
    return FindIndex(buildIndex, t) && Load(t);
}

bool SceneSystem::ReloadActiveScene() {
    if (!active_.IsValid()) {
        Debug::LogError("No active scene to reload");
        return false;
    }
    return Load(activeTarget_);
}

// True means the plan was read and the switch requested; the current scene stays until the end of
// the frame, and the build can still fail then.
bool SceneSystem::Load(const Target& target) {
    LoadReport report;
    auto plan = ScenePlan::ReadFile(target.fullPath, target.path, &world_, report);
    if (!plan) {
        report.LogAll();
        Debug::LogError("Scene '" + target.name + "' was not loaded: " +
                        std::to_string(report.messages().size()) + " fault(s) in " + target.path);
        return false;
    }
    Switch(target, std::move(plan), nullptr);
    return true;
}

void SceneSystem::SceneLoaded() {
    if (!afterLoad_) return;
    // Moved out and cleared before the call, so it runs once and a callback set meanwhile is not
    // wiped.
    auto after = std::move(afterLoad_);
    afterLoad_ = nullptr;
    after(world_);
}

bool SceneSystem::HotReload() {
    if (!active_.IsValid()) {
        Debug::LogError("No active scene to reload");
        return false;
    }
    // Poses are copied as values because the objects they come from may be gone once the new scene
    // is built.
    struct Pose {
        bool player = false, camera = false;
        Vector3 position;
        Quaternion rotation, cameraRotation;
    } pose;
    if (SceneObject* player = world_.FindWithTag("Player")) {
        pose.player = true;
        pose.position = player->transform()->position();
        pose.rotation = player->transform()->rotation();
    }
    if (SceneObject* camera = world_.FindWithTag("MainCamera")) {
        pose.camera = true;
        pose.cameraRotation = camera->transform()->rotation();
    }
    // Has to come before the plan is read, or assets already loaded could be used again instead of
    // their files on disk.
    AssetDatabase::ForgetLoaded();
    LoadReport report;
    auto plan = ScenePlan::ReadFile(activeTarget_.fullPath, activeTarget_.path, &world_, report);
    if (!plan) {
        report.LogAll();
        Debug::LogError("Scene '" + activeTarget_.name + "' was not reloaded: " +
                        std::to_string(report.messages().size()) + " fault(s) in " +
                        activeTarget_.path + "; the current one goes on");
        return false;
    }
    std::string name = activeTarget_.name;
    Switch(activeTarget_, std::move(plan), nullptr, [pose, name](World& w) {
        if (SceneObject* player = pose.player ? w.FindWithTag("Player") : nullptr) {
            player->transform()->SetPositionAndRotation(pose.position, pose.rotation);
        }
        if (SceneObject* camera = pose.camera ? w.FindWithTag("MainCamera") : nullptr)
            camera->transform()->SetRotation(pose.cameraRotation);
        Debug::Log("Reloaded '" + name + "' from disk");
    });
    return true;
}

// The callback owns a copy of the target and shares the plan and operation, since it runs after
// this call has returned. The name inside the scene file counts just for scenes outside the build
// list.
void SceneSystem::Switch(const Target& target, std::shared_ptr<const ScenePlan> plan,
                         std::shared_ptr<AsyncOperation> op, std::function<void(World&)> afterBuild) {
    Target t = target;
    if (!plan->settings().name.empty() && t.buildIndex < 0) t.name = plan->settings().name;
    world_.RequestSceneSwitch(t.name, [this, t, plan, op, afterBuild](World& w) {
        LoadReport report;
        // Before the objects wake, so their Awake and Start see the scene's light and fog.
        RenderSettings::Apply(plan->settings());
        const bool built = plan->Build(w, report);
        if (!built) {
            report.LogAll();
            Debug::LogError("Scene '" + t.name + "' could not be built; the world is left empty");
            w.UnloadScene();
        }
        activeTarget_ = t;
        // The counter rises before use, so the first scene has handle 1 and 0 stays free to mean
        // no scene.
        active_ = {t.name, t.path, t.buildIndex, ++loads_};
        settings_ = plan->settings();
        // The new objects are live only once the switch is whole: see SceneLoaded.
        afterLoad_ = afterBuild;
        if (op) {
            op->progress_ = 1;
            op->done_ = true;
            op->failed_ = !built;
        }
        if (!built && onBuildFailed_) onBuildFailed_(t.name);
    });
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(const std::string& nameOrPath) {
    Target t;
    return Find(nameOrPath, t) ? LoadAsync(t) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex) {
    Target t;
    return FindIndex(buildIndex, t) ? LoadAsync(t) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(const Target& target) {
    auto bg = std::make_unique<Background>();
    bg->target = target;
    bg->prep = std::make_unique<ScenePreparation>(target.fullPath, target.path);
    bg->op = std::make_shared<AsyncOperation>();
    auto op = bg->op;
    background_.push_back(std::move(bg));
    return op;
}

void SceneSystem::ReadInput() {
    // One step of reading per frame; a ready scene waits for its activation.
    bool activated = false;
    for (auto& bg : background_) {
        AsyncOperation& op = *bg->op;
        if (!bg->prep->done()) {
            bg->prep->Step(&world_);
            // Reading fills the first nine tenths: half read shows 0.45. The rest comes when the
            // switch runs.
            op.progress_ = 0.9f * bg->prep->progress();
            if (bg->prep->failed()) {
                bg->prep->report().LogAll();
                Debug::LogError("Scene '" + bg->target.name + "' was not loaded: " +
                                std::to_string(bg->prep->report().messages().size()) +
                                " fault(s) in " + bg->target.path);
                op.failed_ = true;
                op.done_ = true;
            }
            continue;
        }
        // The callback of a switch that ran sets done_, so nothing pending and not done means it
        // never ran.
        if (bg->switching && !world_.SceneSwitchPending() && !op.done_) {
            // Another load took the switch's place before it happened.
            op.failed_ = true;
            op.done_ = true;
            continue;
        }
        // One activation a frame, as a second request would displace the first. Other ready loads
        // stay queued and get their turn in a later frame.
        if (!bg->switching && op.allowActivation_ && !activated) {
            activated = true;
            bg->switching = true;
            Switch(bg->target, bg->prep->plan(), bg->op);
        }
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(background_, [](const auto& bg) { return bg->op->done_; });
}

}  // namespace hw

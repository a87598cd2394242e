#pragma once
// The world's scene loading: the build list, loads by name, index or file,
// background loads, reloads, and which scene is active. Game code goes
// through the SceneManager facade.
//
// Every load reads and checks the scene first; a scene with faults is not
// loaded at all (each fault is logged) and the current scene stays. A good
// one replaces the current scene at the end of the frame; objects kept with
// DontDestroyOnLoad stay, and the new scene's references and required
// managers may be satisfied by them.
//
//   world.AddSystem<hw::SceneSystem>(world);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loader/SceneSettings.h"
#include "platform/objects/EngineSystem.h"
#include "platform/scenes/AsyncOperation.h"
#include "platform/scenes/BuildList.h"
#include "platform/scenes/Scene.h"

namespace hw {

class World;
class ScenePlan;
class ScenePreparation;

class SceneSystem : public EngineSystem {
public:
    explicit SceneSystem(World& world);
    ~SceneSystem() override;

    // Reads the build list under the asset root; faults are logged.
    bool LoadBuildList(const std::string& assetPath = BuildList::kDefaultPath);
    void SetBuildList(BuildList list) { buildList_ = std::move(list); }
    const BuildList& buildList() const { return buildList_; }

    // By build-list name, or a scene file: an asset path or a path on disk.
    bool LoadScene(const std::string& nameOrPath);
    bool LoadScene(int buildIndex);
    // Null (and logged) when the scene cannot be found; faults in the file end
    // the operation as failed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads the active scene again from its file.
    bool ReloadActiveScene();
    // For editing content while playing: reads the active scene, its templates and
    // data from disk again and puts the player (the object tagged "Player", and the
    // "MainCamera"'s turn) back where it stood. A scene that no longer reads keeps
    // the current one running, its faults logged.
    bool HotReload();

    // Told when a scene that read well could not be built (an asset changed or went
    // since it was checked): the world is then left empty and a background load's
    // operation ends as failed. A run without a player (headless, or playing a
    // scenario) ends on it.
    void SetOnBuildFailed(std::function<void(const std::string& scene)> onFailed) {
        onBuildFailed_ = std::move(onFailed);
    }

    const Scene& activeScene() const { return active_; }
    bool switchPending() const;

    void ReadInput() override;
    void SceneLoaded() override;

private:
    struct Target {
        std::string name;
        std::string path;      // as the user named it (asset path or disk path)
        std::string fullPath;  // on disk
        int buildIndex = -1;
    };
    struct Background;

    bool Find(const std::string& nameOrPath, Target& out) const;
    bool FindIndex(int buildIndex, Target& out) const;
    bool Load(const Target& target);
    std::shared_ptr<AsyncOperation> LoadAsync(const Target& target);
    void Switch(const Target& target, std::shared_ptr<const ScenePlan> plan,
                std::shared_ptr<AsyncOperation> op, std::function<void(World&)> afterBuild = {});

    World& world_;
    BuildList buildList_;
    Scene active_;
    Target activeTarget_;
    SceneSettings settings_;
    int loads_ = 0;
    std::function<void(World&)> afterLoad_;
    std::function<void(const std::string&)> onBuildFailed_;
    std::vector<std::unique_ptr<Background>> background_;
};

}  // namespace hw

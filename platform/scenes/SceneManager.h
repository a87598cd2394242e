#pragma once
// Scene loading for game code, acting on the current world's SceneSystem.
// Loads switch at the end of the frame; see SceneSystem for the guarantees.
// Without a world or scene system every call logs an error and does nothing.

#include <memory>
#include <string>

#include "platform/loader/SceneSettings.h"
#include "platform/scenes/AsyncOperation.h"
#include "platform/scenes/Scene.h"

namespace hw {

class SceneSystem;

class SceneManager {
public:
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();

    static SceneSystem* System();
};

}  // namespace hw

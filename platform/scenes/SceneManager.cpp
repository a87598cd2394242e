/*
 * Forwards static scene calls to the scene system of the current world, which is looked up anew on
 * each call, so nothing is kept here when worlds change. Loading calls report a missing system and
 * return false or null.
 */
#include "platform/scenes/SceneManager.h"

#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneSystem.h"

namespace hw {
namespace {

SceneSystem* Get(const char* call) {
    SceneSystem* s = SceneManager::System();
    if (!s) Debug::LogError(std::string("SceneManager.") + call + ": no scene system in the world");
    return s;
}

}  // namespace

SceneSystem* SceneManager::System() {
    World* w = World::Current();
    return w ? w->GetSystem<SceneSystem>() : nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    SceneSystem* s = Get("LoadScene");
    return s && s->LoadScene(name);
}

bool SceneManager::LoadScene(int buildIndex) {
    SceneSystem* s = Get("LoadScene");
    return s && s->LoadScene(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    SceneSystem* s = Get("LoadSceneAsync");
    return s ? s->LoadSceneAsync(name) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneSystem* s = Get("LoadSceneAsync");
    return s ? s->LoadSceneAsync(buildIndex) : nullptr;
}

// Asks System() directly, so a missing scene system is not logged; the default Scene returned then
// has handle 0 and fails IsValid().
Scene SceneManager::GetActiveScene() {
    SceneSystem* s = System();
    return s ? s->activeScene() : Scene{};
}

int SceneManager::sceneCountInBuildSettings() {
    SceneSystem* s = System();
    return s ? s->buildList().count() : 0;
}

}  // namespace hw

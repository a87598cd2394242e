#pragma once
// NavigationSystem: the navigation mesh of one World and the crowd on it.
// Add it once:   world.AddSystem<hw::NavigationSystem>(world);
//
// The mesh is baked from the world's NavMeshSurfaces when a scene loads, or
// at once by Bake(). Baking is synchronous. The result is cached on disk,
// named by a hash of every input (the triangles, the agent settings and the
// baker's version), so loading the same scene again skips the bake. The cache
// folder defaults to navmesh/ in the user's data folder; an unwritable one is
// reported and the bake simply is not cached. A cache file carries its format,
// length and checksum, and its mesh is checked whole before Detour reads it: a
// file cut short, altered or made up is reported and baked again.
//
// Agents are stepped in Animate, after Update, so a destination set in Update
// is walked toward in the same frame.

#include <memory>
#include <string>
#include <vector>

#include "platform/objects/EngineSystem.h"

namespace hw {

class World;
namespace detail {
class NavScene;
}

class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem* Of(const World* world);

    // Empty restores the default. Takes effect at the next bake.
    static void SetCacheDir(std::string dir);
    static std::string CacheDir();

    enum class BakeResult { NothingWalkable, Baked, LoadedFromCache };
    // Builds (or loads) the mesh from the world's surfaces now; agents move onto it.
    BakeResult Bake();
    bool hasNavMesh() const;
    // Puts the mesh of a cache file's bytes in place (agents move onto it); false,
    // with why, when they are not a usable cache.
    bool LoadCache(const std::vector<unsigned char>& file, std::string& why);

    void Animate() override;
    void SceneLoaded() override;
    void ComponentDestroyed(Component& component) override;

    detail::NavScene& scene() { return *scene_; }

private:
    World& world_;
    std::unique_ptr<detail::NavScene> scene_;
};

}  // namespace hw

/*
 * Turns a world's surfaces into a navigation mesh and owns the NavScene that holds it. A bake
 * gathers collider triangles, hashes them with the settings into a file name, tries that cache
 * file, and builds and stores a mesh only when the file cannot be used. A loaded scene starts a
 * bake, and each Animate steps the agents by the frame's time. Agents and queries reach the system
 * through Of, which remembers its last find until that system is destroyed.
 */
#include "platform/navigation/NavigationSystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "platform/device/DataPaths.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/detail/NavCacheFile.h"
#include "platform/navigation/detail/NavMeshBuilder.h"
#include "platform/navigation/detail/NavScene.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace hw {
namespace {

// Guards cacheDirOverride. CacheDir returns a copy, so the lock need not outlast the call.
std::mutex cacheMutex;
std::string cacheDirOverride;

detail::NavInputs Collect(const World& world, bool& anySurface) {
    detail::NavInputs in;
    anySurface = false;
    std::set<ObjectId> seen;
    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (NavMeshSurface* s : world.FindObjectsOfType<NavMeshSurface>()) {
        if (!s->enabled()) continue;
        detail::NavSettings settings{s->agentRadius, s->agentHeight, s->agentClimb, s->agentSlope,
                                     s->cellSize};
        if (!anySurface) {
            in.settings = settings;
        } else if (settings.agentRadius != in.settings.agentRadius ||
                   settings.agentHeight != in.settings.agentHeight ||
                   settings.agentClimb != in.settings.agentClimb ||
                   settings.agentSlope != in.settings.agentSlope) {
            Debug::LogWarning("NavMeshSurface on '" + s->name() +
                              "' has other agent settings than the first surface; the first one's are used");
        }
        anySurface = true;
        // The cast keeps the bits: the default of -1 becomes all 32 set, which takes every layer.
        const LayerMask mask{static_cast<std::uint32_t>(s->layerMask)};
        for (Collider* c : s->gameObject()->GetComponentsInChildren<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || dynamic_cast<CharacterController*>(c)) continue;
            if (!mask.Contains(c->gameObject()->layer())) continue;
            // A body that physics moves would leave its baked shape behind, so only colliders
            // without one, or with a kinematic one, count.
            if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic()) continue;
            // Nested surfaces reach the same collider more than once; the set keeps its triangles
            // from going in twice. This comes after the mask test, so a collider one surface's
            // mask leaves out can still come in through another.
            if (!seen.insert(c->GetInstanceID()).second) continue;
            c->AppendWorldTriangles(verts, tris);
        }
    }
    in.vertices.reserve(verts.size() * 3);
    for (Vector3 v : verts) in.vertices.insert(in.vertices.end(), {v.x, v.y, v.z});
    in.triangles = std::move(tris);
    return in;
}

std::string CacheFile(std::uint64_t hash) {
    char name[32];
    // Sixteen hex digits and the suffix make 24 characters, which fit the buffer with the
    // terminator. A hash of 255 gives 00000000000000ff.navmesh.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(NavigationSystem::CacheDir()) / name).string();
}

bool ReadCache(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream f(path, std::ios::binary);
    // A missing file is the normal first run, so it is not reported. An empty one reads as success
    // with no bytes, and Decode then refuses it.
    if (!f) return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

void WriteCache(const std::string& path, const std::vector<unsigned char>& data) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written aside and renamed, so a crash never leaves half a mesh behind.
    const std::string temp = path + ".tmp";
    {
        // The block closes the stream before the rename; until then some bytes may still sit in
        // its buffer.
        const std::vector<unsigned char> file = detail::NavCacheFile::Encode(data);
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!f) {
            Debug::LogWarning("Cannot write the navigation cache '" + temp + "'; the mesh is not cached");
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Debug::LogWarning("Cannot store the navigation cache '" + path + "': " + ec.message());
}

struct Cache {
    const World* world = nullptr;
    NavigationSystem* system = nullptr;
};
Cache& LastLookup() {
    static Cache cache;
    return cache;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world)
    : world_(world), scene_(std::make_unique<detail::NavScene>()) {
    // Agents enabled before this system was added found no scene in OnEnable, so they join here.
    for (NavMeshAgent* a : world.FindObjectsOfType<NavMeshAgent>())
        if (a->isActiveAndEnabled()) scene_->Add(*a);
}

NavigationSystem::~NavigationSystem() {
    // Without this, Of could return a destroyed system, even for a new World that happens to get
    // the old one's address.
    if (LastLookup().system == this) LastLookup() = {};
}

NavigationSystem* NavigationSystem::Of(const World* world) {
    if (!world) return nullptr;
    Cache& cache = LastLookup();
    if (cache.world == world && cache.system) return cache.system;
    NavigationSystem* found = world->GetSystem<NavigationSystem>();
    // Only a find is remembered, so a world without a system is asked again and one added later is
    // found.
    if (found) cache = {world, found};
    return found;
}

void NavigationSystem::SetCacheDir(std::string dir) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cacheDirOverride = std::move(dir);
}

std::string NavigationSystem::CacheDir() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    if (!cacheDirOverride.empty()) return cacheDirOverride;
    return (std::filesystem::path(DataPaths::DataDir()) / "navmesh").string();
}

NavigationSystem::BakeResult NavigationSystem::Bake() {
    bool anySurface = false;
    detail::NavInputs inputs = Collect(world_, anySurface);
    if (!anySurface) {
        // With no enabled surface, the mesh of an earlier bake must not stay in use.
        scene_->Clear();
        return BakeResult::NothingWalkable;
    }
    const std::string file = CacheFile(detail::HashInputs(inputs));
    std::vector<unsigned char> data;
    std::string why;
    if (ReadCache(file, data)) {
        if (LoadCache(data, why)) return BakeResult::LoadedFromCache;
        Debug::LogWarning("Navigation cache '" + file + "' is not usable (" + why + "); baking again");
        why.clear();
    }
    // These bytes are the bare mesh, so they go straight to Load; only bytes read from a file
    // carry the cache header and go through LoadCache.
    data = detail::BuildNavMeshData(inputs, why);
    if (data.empty() || !scene_->Load(data)) {
        Debug::LogWarning("Navigation mesh of '" + world_.activeSceneName() + "': " +
                          (why.empty() ? "the baked mesh would not load" : why));
        scene_->Clear();
        return BakeResult::NothingWalkable;
    }
    // Stored only after the scene has loaded it, so a mesh Detour refuses is not cached. A failed
    // write is reported but the result is still Baked.
    WriteCache(file, data);
    return BakeResult::Baked;
}

bool NavigationSystem::LoadCache(const std::vector<unsigned char>& file, std::string& why) {
    std::vector<unsigned char> tile;
    if (!detail::NavCacheFile::Decode(file, tile, why)) return false;
    if (scene_->Load(tile)) return true;
    why = "Detour would not load its mesh";
    return false;
}

bool NavigationSystem::hasNavMesh() const { return scene_->has(); }

void NavigationSystem::Animate() { scene_->Update(Time::deltaTime()); }

void NavigationSystem::SceneLoaded() { Bake(); }

void NavigationSystem::ComponentDestroyed(Component& component) {
    // Keeps the scene from holding on to an agent that is gone.
    if (auto* a = dynamic_cast<NavMeshAgent*>(&component)) scene_->Remove(*a);
}

}  // namespace hw

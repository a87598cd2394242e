// Fuzz target: any bytes as a navigation cache file, read as the game reads one at
// a scene's start. Each input is tried as it is, and again as the payload of a
// file whose header and checksum hold, so the checks on Detour's own tile are
// reached too. A mesh that is accepted must answer queries and walk an agent
// without reading or writing outside itself; one that is refused must say why.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavCacheFile.h"

namespace {

struct Level {
    hw::World world;
    hw::NavigationSystem* nav = nullptr;
    hw::NavMeshAgent* agent = nullptr;
    Level() {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        nav = &world.AddSystem<hw::NavigationSystem>(world);
        hw::SceneObject* walker = world.CreateObject("Walker");
        agent = walker->AddComponent<hw::NavMeshAgent>();
    }
};

Level& TheLevel() {
    static Level* level = new Level();
    return *level;
}

void Play(Level& level) {
    using hw::Vector3;
    hw::NavMeshHit hit;
    hw::NavMeshPath path;
    const Vector3 points[] = {{0, 0, 0}, {-5, 0, -5}, {5, 1, 5}, {100, -3, 40}, {-1e4f, 0, 1e4f}, {3e38f, 0, 0}};
    for (Vector3 a : points) {
        hw::NavMesh::SamplePosition(a, hit, 50);
        hw::NavMesh::SamplePosition(a, hit, 3e38f);
        for (Vector3 b : points) hw::NavMesh::CalculatePath(a, b, hw::NavMesh::AllAreas, path);
    }
    level.agent->Warp(points[1]);
    level.agent->SetDestination(points[2]);
    for (int i = 0; i < 3; ++i) level.world.Step(1.0 / 30);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Level& level = TheLevel();
    const std::vector<unsigned char> asFile(data, data + size);
    for (const std::vector<unsigned char>& file : {asFile, hw::detail::NavCacheFile::Encode(asFile)}) {
        std::string why;
        if (level.nav->LoadCache(file, why)) {
            Play(level);
        } else if (why.empty()) {
            std::fprintf(stderr, "navcache fuzz: a refused cache gave no reason\n");
            std::abort();
        }
    }
    return 0;
}

// One frame of 200 crowd agents, and the bake of a house-sized level cold
// and from the cache.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace {

// A generated level of box colliders is baked into a navigation mesh, then either the bake itself
// or frames of agents walking on it are timed. The benchmarks share one cache folder, which the
// cold bake empties before each iteration and the cached bake fills before timing starts.
// Positions come from a generator with a fixed seed, so each run builds the same level and asks
// for the same destinations.
struct Lcg {
    std::uint32_t s = 777;
    float Range(float lo, float hi) {
        // The state wraps modulo 2^32. Its top 24 bits over 2^24 give a fraction in [0, 1) that a
        // float holds exactly: a state of 2^31 gives 0.5, so Range(-18, 18) returns 0.
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
};

void Block(hw::World& w, hw::Transform* parent, hw::Vector3 at, hw::Vector3 size) {
    hw::SceneObject* o = w.CreateObject("Block", parent);
    o->transform()->SetPosition(at);
    o->AddComponent<hw::BoxCollider>()->SetSize(size);
}

// A 40 x 40 floor with rooms: walls on a 8-unit grid, each with a doorway.
void House(hw::World& w) {
    hw::SceneObject* level = w.CreateObject("House");
    level->AddComponent<hw::NavMeshSurface>();
    // The floor is 1 thick and centred at -0.5, so its top lies at height 0, where the walls and
    // furniture stand.
    Block(w, level->transform(), {0, -0.5f, 0}, {40, 1, 40});
    for (int i = -2; i <= 2; ++i) {
        const float c = static_cast<float>(i) * 8;
        for (int j = -2; j < 2; ++j) {
            const float a = static_cast<float>(j) * 8 + 4;
            // Each 8-unit span gets two 3-unit pieces around its centre a. With a = 4 they cover 0
            // to 3 and 5 to 8, leaving a doorway 2 wide. The other two blocks do the same along
            // the other axis.
            Block(w, level->transform(), {c, 1.25f, a - 2.5f}, {0.2f, 2.5f, 3});
            Block(w, level->transform(), {c, 1.25f, a + 2.5f}, {0.2f, 2.5f, 3});
            Block(w, level->transform(), {a - 2.5f, 1.25f, c}, {3, 2.5f, 0.2f});
            Block(w, level->transform(), {a + 2.5f, 1.25f, c}, {3, 2.5f, 0.2f});
        }
    }
    // Furniture.
    Lcg r;
    for (int i = 0; i < 40; ++i)
        Block(w, level->transform(), {r.Range(-18, 18), 0.4f, r.Range(-18, 18)}, {1.2f, 0.8f, 0.6f});
}

std::filesystem::path BenchCache() {
    auto dir = std::filesystem::temp_directory_path() / "hw-navmesh-bench";
    // The cache folder is set through a static call, so each benchmark here sets it before its
    // first bake.
    hw::NavigationSystem::SetCacheDir(dir.string());
    return dir;
}

void BM_CrowdFrame200(benchmark::State& state) {
    BenchCache();
    hw::World world;
    auto& nav = world.AddSystem<hw::NavigationSystem>(world);
    House(world);
    nav.Bake();
    Lcg r;
    std::vector<hw::NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        hw::SceneObject* o = world.CreateObject("Agent");
        o->transform()->SetPosition({r.Range(-18, 18), 0, r.Range(-18, 18)});
        agents.push_back(o->AddComponent<hw::NavMeshAgent>());
        agents.back()->SetDestination({r.Range(-18, 18), 0, r.Range(-18, 18)});
    }
    world.Step(1.0 / 60);
    // Picks whose turn it is: frame 0 redirects agents 0 to 3, frame 49 agents 196 to 199, and
    // frame 50 starts again at 0.
    int frame = 0;
    for (auto _ : state) {
        // A few fresh destinations each frame keep the path queue busy.
        for (int k = 0; k < 4; ++k)
            agents[static_cast<size_t>((frame * 4 + k) % 200)]->SetDestination(
                {r.Range(-18, 18), 0, r.Range(-18, 18)});
        world.Step(1.0 / 60);
        ++frame;
    }
    state.counters["per_agent"] = benchmark::Counter(
        200.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdFrame200)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBakeHouseCold(benchmark::State& state) {
    const auto dir = BenchCache();
    hw::World world;
    auto& nav = world.AddSystem<hw::NavigationSystem>(world);
    House(world);
    for (auto _ : state) {
        // Deleting the cache is kept off the clock. A folder that does not exist yet is no error
        // for remove_all.
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.Bake());
    }
}
BENCHMARK(BM_NavMeshBakeHouseCold)->Unit(benchmark::kMillisecond);

void BM_NavMeshBakeHouseCached(benchmark::State& state) {
    BenchCache();
    hw::World world;
    auto& nav = world.AddSystem<hw::NavigationSystem>(world);
    House(world);
    nav.Bake();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
}
BENCHMARK(BM_NavMeshBakeHouseCached)->Unit(benchmark::kMillisecond);

}  // namespace

// Ray queries through our physics layer beside the same queries made on
// Bullet directly, in one scene of 2,000 boxes; and a step of loose bodies.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// One field of random boxes and one list of random rays serve both ray benchmarks, so the engine's
// query and the raw one face identical work. The field is built on first use and kept for the rest
// of the process. A separate world of falling crates measures the simulation step. Fixed seeds
// make the scenes repeat from run to run.
struct Lcg {
    std::uint32_t s = 12345;
    float Next() {  // [0, 1)
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct BoxField {
    static constexpr int kBoxes = 2000;
    static constexpr int kRays = 1024;
    static constexpr float kRange = 60;

    // Owns the physics system that the plain pointer below refers to, so the world must outlive
    // every query.
    std::unique_ptr<hw::World> world = std::make_unique<hw::World>();
    hw::PhysicsWorld* physics = nullptr;
    std::vector<hw::Vector3> origins, directions;

    BoxField() {
        physics = &world->AddSystem<hw::PhysicsWorld>(*world);
        // Boxes and rays draw from one sequence, seven numbers per box, so adding a draw or a box
        // changes all the rays. Braced lists evaluate left to right, which keeps the order of
        // draws fixed.
        Lcg r;
        for (int i = 0; i < kBoxes; ++i) {
            hw::SceneObject* o = world->CreateObject("Box");
            o->transform()->SetPosition({r.Range(-50, 50), r.Range(0, 10), r.Range(-50, 50)});
            o->transform()->SetEulerAngles({0, r.Range(0, 360), 0});
            o->AddComponent<hw::BoxCollider>()->SetSize({r.Range(0.5f, 3), r.Range(0.5f, 3), r.Range(0.5f, 3)});
        }
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({r.Range(-50, 50), r.Range(1, 9), r.Range(-50, 50)});
            // Unit length makes kRange a true distance, and lets both queries cover the same
            // 60-unit segment.
            directions.push_back(hw::Vector3{r.Range(-1, 1), r.Range(-0.2f, 0.2f), r.Range(-1, 1)}.normalized());
        }
        // The step and the transform sync come after all boxes are placed and before any ray is
        // cast.
        world->Step(hw::Time::kFixedDeltaTime);
        physics->SyncTransforms();
    }
    bool Ours(int i) const {
        hw::RaycastHit hit;
        return hw::Physics::Raycast(origins[i], directions[i], hit, kRange);
    }
    bool Raw(int i) const {
        // The raw query takes an end point where the other takes a direction and a length.
        return physics->RawRaycast(origins[i], origins[i] + directions[i] * kRange);
    }
};

BoxField& Field() {
    // Built at the first call, outside the timed loops, since callers fetch it before they start
    // iterating.
    static BoxField field;
    return field;
}

void BM_RaycastBullet(benchmark::State& state) {
    BoxField& f = Field();
    int i = 0, hits = 0;
    for (auto _ : state) {
        // A hit adds 1. Keeping the sum and passing it to DoNotOptimize stops the compiler from
        // dropping the queries.
        hits += f.Raw(i);
        i = (i + 1) % BoxField::kRays;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

// Our nearest-hit query: input checks, layer and trigger filtering, the hit record.
void BM_RaycastOurs(benchmark::State& state) {
    BoxField& f = Field();
    int i = 0, hits = 0;
    for (auto _ : state) {
        hits += f.Ours(i);
        i = (i + 1) % BoxField::kRays;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());

    // The overhead as a ratio, timed here in alternating blocks so both see
    // the same machine state.
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, raw{};
    // The timer stopped when the loop above ended, so these 20 * 1024 rays per side do not count
    // in the row's own time. If ours take 30 ms and raw 20 ms, the ratio is 1.5.
    for (int round = 0; round < 20; ++round) {
        auto t0 = Clock::now();
        for (int k = 0; k < BoxField::kRays; ++k) hits += f.Raw(k);
        auto t1 = Clock::now();
        for (int k = 0; k < BoxField::kRays; ++k) hits += f.Ours(k);
        auto t2 = Clock::now();
        raw += t1 - t0;
        ours += t2 - t1;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["ratio_vs_bullet"] =
        static_cast<double>(ours.count()) / static_cast<double>(std::max<Clock::rep>(raw.count(), 1));
}
BENCHMARK(BM_RaycastOurs);

// One fixed step of 200 loose boxes settling on a floor.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    hw::World world;
    world.AddSystem<hw::PhysicsWorld>(world);
    hw::SceneObject* floor = world.CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<hw::BoxCollider>()->SetSize({40, 1, 40});
    Lcg r;
    for (int i = 0; i < 200; ++i) {
        hw::SceneObject* o = world.CreateObject("Crate");
        o->transform()->SetPosition({r.Range(-10, 10), r.Range(1, 20), r.Range(-10, 10)});
        o->AddComponent<hw::BoxCollider>();
        o->AddComponent<hw::Rigidbody>();
    }
    world.Step(hw::Time::kFixedDeltaTime);
    // The world is not reset between iterations, so the mean covers whatever mix of falling and
    // resting crates the iteration count reaches.
    for (auto _ : state) world.Step(hw::Time::kFixedDeltaTime);
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

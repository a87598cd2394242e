// Cost of the per-frame component update and of resuming routines.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

// Each benchmark fills a world with objects carrying one kind of component, steps it once untimed,
// then times further steps of 1/60 s. The untimed step keeps first-frame work out of the figures.
// Comparing the updating world with the idle one separates the cost of the updates from that of
// the frame itself.
class Spinner : public hw::Component {
public:
    float angle = 0;
    void Update() override { angle += hw::Time::deltaTime() * 90.0f; }
};

class Idle : public hw::Component {};

class Waiter : public hw::Component {
public:
    int resumes = 0;
    hw::Routine Loop() {
        // The loop has no exit: each co_await hands control back, and the count rises only after a
        // resume.
        for (;;) {
            co_await hw::NextFrame{};
            ++resumes;
        }
    }
};

void BM_ComponentUpdate10k(benchmark::State& state) {
    hw::World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("Spinner")->AddComponent<Spinner>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    // The inverted rate is seconds per component: a 500 us step over 10000 components gives 50 ns.
    state.counters["per_component_ns"] = benchmark::Counter(
        10000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdate10k)->Unit(benchmark::kMicrosecond);

// The same world with components that have no Update: what the frame costs without work.
void BM_IdleFrame10k(benchmark::State& state) {
    hw::World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("Idle")->AddComponent<Idle>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_IdleFrame10k)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume1k(benchmark::State& state) {
    hw::World world;
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.CreateObject("Waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["per_resume_ns"] = benchmark::Counter(
        1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume1k)->Unit(benchmark::kMicrosecond);

}  // namespace

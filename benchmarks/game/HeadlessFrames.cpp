// Headless frames of the game's scenes (one World::Step, nothing drawn): "Gameplay"
// after its fly-over, plain and with ten times its civilians, and "Chase" with the
// cat and Granny playing it out, plain and with ten times its crockery.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

#include "game/chase/BrokenItem.h"
#include "game/world/CivilianController.h"

#include "benchmarks/game/ChaseDriver.h"
#include "benchmarks/game/SceneRun.h"

namespace bench {
namespace {

// 200 s of game time: several chases start and end in it.
constexpr int kChaseFrames = 12000;

// On failure the skip reason is already recorded in the state, so a caller only has to return.
// Both failure paths do this, and true means the scene is open and the fly-over is behind it.
bool OpenPastFlyOver(SceneRun& run, benchmark::State& state) {
    std::string why;
    if (!run.Open("Gameplay", {}, why)) {
        state.SkipWithError(why.c_str());
        return false;
    }
    if (!run.PastFlyOver()) {
        state.SkipWithError("the fly-over never handed over");
        return false;
    }
    return true;
}

void BM_GameplayFrame(benchmark::State& state) {
    SceneRun run;
    if (!OpenPastFlyOver(run, state)) return;
    // These frames run ahead of the timing loop, so they are not part of the measured time.
    run.Frames(60);
    for (auto _ : state) run.Frames(1);
}

// Every civilian copied nine more times beside itself. The copies must be walking by
// the time the frames are timed, or the row would time ten times the statues.
void BM_GameplayCiviliansX10(benchmark::State& state) {
    SceneRun run;
    if (!OpenPastFlyOver(run, state)) return;
    hw::World& world = run.world();
    // This list is taken before any copy exists, so its size stays the original head count that
    // the later times-ten check and the counter rely on.
    auto civilians = world.FindObjectsOfType<Hestrel::CivilianController>();
    if (civilians.empty()) return state.SkipWithError("no civilians to multiply");
    std::vector<std::pair<hw::Transform*, hw::Vector3>> copies;
    for (auto* c : civilians)
        for (int i = 1; i < 10; ++i) {
            hw::Transform* t = c->transform();
            // Counting from 1 keeps a copy from landing exactly on its original. The offsets fill
            // a grid with 0.4 steps: i = 1 gives (0.4, 0, 0), i = 3 gives (0, 0, 0.4) and i = 9
            // gives (0, 0, 1.2).
            hw::Vector3 offset(0.4f * static_cast<float>(i % 3), 0, 0.4f * static_cast<float>(i / 3));
            if (hw::SceneObject* copy = world.Instantiate(*c->gameObject(), t->position() + offset, t->rotation(), t->parent()))
                copies.emplace_back(copy->transform(), copy->transform()->position());
        }
    if (world.FindObjectsOfType<Hestrel::CivilianController>().size() != 10 * civilians.size())
        return state.SkipWithError("the copies did not all arrive");
    run.Frames(300);
    int walked = 0;
    for (const auto& [t, from] : copies) walked += hw::Vector3::Distance(t->position(), from) > 0.5f;
    // At least half the copies must have moved more than 0.5: with 90 copies, 45 walkers pass and
    // 44 skip the row.
    if (walked * 2 < static_cast<int>(copies.size())) return state.SkipWithError("most copied civilians stood still");
    for (auto _ : state) run.Frames(1);
    state.counters["civilians"] = static_cast<double>(10 * civilians.size());
    state.counters["copies_walked"] = static_cast<double>(walked) / static_cast<double>(copies.size());
}

// Nine more of every piece of crockery, each standing wholly on a still surface near
// its original (a table, a counter, a shelf, else the floor), clear of every other piece.
bool TenTimesTheCrockery(hw::World& world, std::string& why) {
    const auto originals = world.FindObjectsOfType<BrokenItem>();
    // The rays below query the physics world, which has to match the current transforms first.
    hw::Physics::SyncTransforms();
    std::vector<hw::Vector3> taken;
    for (const BrokenItem* item : originals) taken.push_back(item->transform()->position());
    // Looks straight down and accepts only a nearly level surface (normal.y of 0.9 is a tilt of
    // about 26 degrees) that carries no rigidbody, so nothing is stood on another loose object. y
    // is written only on success.
    auto surface = [](hw::Vector3 from, float& y) {
        hw::RaycastHit hit;
        if (!hw::Physics::Raycast(from, hw::Vector3(0, -1, 0), hit, 6, -1, hw::QueryTriggerInteraction::Ignore) ||
            hit.rigidbody || hit.normal.y < 0.9f)
            return false;
        y = hit.point.y;
        return true;
    };
    for (const BrokenItem* item : originals) {
        const hw::Transform* t = item->transform();
        const hw::Vector3 at = t->position();
        float under = 0;
        // A pivot at 1.05 over a table top at 1.00 gives a lift of 0.05, so a copy on a shelf at
        // 0.70 is placed at 0.75.
        const float lift = surface(at, under) ? at.y - under : 0.02f;  // its pivot above its foot
        int made = 0;
        // Candidates lie on widening circles of radius 0.3 * ring with 6 * ring spots each, which
        // keeps neighbours on a circle roughly 0.3 apart. The first ring has only six spots, so
        // nine copies always need a second one; the search gives up beyond radius 3.6.
        for (int ring = 1; ring <= 12 && made < 9; ++ring)
            for (int a = 0; a < 6 * ring && made < 9; ++a) {
                const float angle = 6.2831853f * static_cast<float>(a) / static_cast<float>(6 * ring);
                const hw::Vector3 spot = at + hw::Vector3(std::cos(angle), 0, std::sin(angle)) * (0.3f * static_cast<float>(ring));
                bool clear = true;
                // Height is ignored here, so a piece on a shelf also blocks the spot directly
                // beneath it.
                for (const hw::Vector3& p : taken) clear = clear && std::hypot(p.x - spot.x, p.z - spot.z) >= 0.3f;
                float y = 0;
                // Starting 0.4 above the original's pivot lets the ray find surfaces somewhat
                // higher than the one the original stands on.
                if (!clear || !surface(spot + hw::Vector3(0, 0.4f, 0), y)) continue;
                bool level = true;
                // Four probes around the centre must meet the same height within 0.01, which
                // rejects spots overhanging an edge or straddling a step.
                for (hw::Vector3 d : {hw::Vector3(0.13f, 0, 0), hw::Vector3(-0.13f, 0, 0), hw::Vector3(0, 0, 0.13f), hw::Vector3(0, 0, -0.13f)}) {
                    float foot = 0;
                    level = level && surface(spot + d + hw::Vector3(0, 0.4f, 0), foot) && std::fabs(foot - y) < 0.01f;
                }
                if (!level) continue;
                world.Instantiate(*item->gameObject(), hw::Vector3(spot.x, y + lift, spot.z), t->rotation(), t->parent());
                taken.push_back(spot);
                ++made;
            }
    }
    if (world.FindObjectsOfType<BrokenItem>().size() != 10 * originals.size()) {
        why = "no room for ten times the crockery";
        return false;
    }
    return true;
}

void ChaseFrames(benchmark::State& state, bool tenTimesTheCrockery) {
    SceneRun run;
    std::string why;
    if (!run.Open("Chase", {}, why)) return state.SkipWithError(why.c_str());
    run.Frames(60);  // everyone settled on the floor
    size_t crockery = run.world().FindObjectsOfType<BrokenItem>().size();
    if (tenTimesTheCrockery) {
        if (!TenTimesTheCrockery(run.world(), why)) return state.SkipWithError(why.c_str());
        crockery *= 10;
        run.Frames(120);
    }
    // Counted before the cat starts, so crockery_standing tells how much survived the setup, not
    // the chase.
    int intact = 0;
    for (const BrokenItem* item : run.world().FindObjectsOfType<BrokenItem>()) intact += !item->broken();
    ChaseDriver cat;
    if (!cat.Begin(run.world(), "", why)) return state.SkipWithError(why.c_str());
    for (int i = 0; i < 600; ++i) {  // into the game's round of breaks and chases
        cat.Step();
        run.Frames(1);
    }
    // The warm-up's chases and breaks are dropped, so the counters cover the timed frames alone.
    cat.ResetTally();
    for (auto _ : state) {
        // The player's part is not the game's frame.
        state.PauseTiming();
        cat.Step();
        state.ResumeTiming();
        run.Frames(1);
    }
    const ChaseDriver::Tally& t = cat.tally();
    state.counters["chasing_share"] = t.frames ? static_cast<double>(t.chasing) / static_cast<double>(t.frames) : 0;
    state.counters["chases"] = t.chasesStarted;
    state.counters["chases_ended"] = t.chasesEnded;
    state.counters["catches"] = t.catches;
    state.counters["breaks"] = t.breaks;
    state.counters["cat_metres"] = t.catMetres;
    state.counters["crockery"] = static_cast<double>(crockery);
    state.counters["crockery_standing"] = static_cast<double>(intact) / static_cast<double>(crockery);
    // Checked after the counters are set, over the timed frames only.
    if (t.chasesStarted < 2 || t.chasesEnded < 1 || t.catMetres < 50)
        state.SkipWithError(("the chase did not come and go: " + std::to_string(t.chasesStarted) + " chases started, " +
                             std::to_string(t.chasesEnded) + " ended, " + std::to_string(t.breaks) + " breaks, the cat ran " +
                             std::to_string(static_cast<int>(t.catMetres)) + " m")
                                .c_str());
}

void BM_ChaseFrame(benchmark::State& state) { ChaseFrames(state, false); }
void BM_ChaseCrockeryX10(benchmark::State& state) { ChaseFrames(state, true); }

}  // namespace

BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GameplayCiviliansX10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// A fixed iteration count gives the chase its full length in one go; growing trial runs would be
// too short to meet the minimum of chases and distance.
BENCHMARK(BM_ChaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kChaseFrames);
BENCHMARK(BM_ChaseCrockeryX10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kChaseFrames);

}  // namespace bench

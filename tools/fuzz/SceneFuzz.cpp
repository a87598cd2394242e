// Fuzz target: any bytes as a scene file. Reading must report, never crash or
// hang; whatever reads clean must build.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/loader/ScenePlan.h"
#include "tools/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hw::World& world = fuzz::World();
    std::string text(reinterpret_cast<const char*>(data), size);
    hw::LoadReport report;
    auto plan = hw::ScenePlan::ReadText(text, "fuzz.json", &world, report);
    if (plan) {
        plan->Build(world, report);
        world.Step(1.0 / 60);
        world.UnloadScene();
    }
    return 0;
}

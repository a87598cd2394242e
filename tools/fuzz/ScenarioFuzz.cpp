// Fuzz target: any bytes as a scenario file. Parsing must report every bad
// line, never crash or hang; the lines that parse are run on the console.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console/Console.h"
#include "platform/console/Scenario.h"
#include "tools/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hw::World& world = fuzz::World();
    static bool seeded = [&] {
        auto& scenes = *world.GetSystem<hw::SceneSystem>();
        scenes.LoadScene("scenes/tests/Sandbox.json");
        world.Step(1.0 / 60);
        return true;
    }();
    (void)seeded;
    std::string text(reinterpret_cast<const char*>(data), size);
    hw::Scenario scenario;
    std::vector<std::string> errors;
    if (!hw::Scenario::Parse(text, "fuzz.txt", scenario, errors)) return 0;
    hw::Console console(world, 1.0 / 60, [](const std::string&) {});
    for (const hw::ScenarioLine& line : scenario.lines) {
        if (line.command == "load") continue;  // keeps the sandbox in place for the next input
        hw::ConsoleResult r = console.Run(line);
        if (r.after) r.after();
    }
    hw::Time::SetTimeScale(1);
    return 0;
}

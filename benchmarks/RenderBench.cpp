// Frames per second of the reference room at 1280 x 720 on the software
// renderer (whatever GL the machine gives: llvmpipe on a server), and the
// share of each frame the renderer takes. The window is SDL's offscreen one
// unless a display is there. The GPU's work is waited for every frame, so
// the share counts drawing, not just handing work over.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/gl/GlRenderSystem.h"
#include "platform/gl/GlTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"
#include "platform/render/ParticleSimulator.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/touchcontrols/TouchControlTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "platform/window/WindowedLoop.h"

namespace {

std::string SourceAssets() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

void RenderReference(benchmark::State& state, int quality) {
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hw::Debug::SetConsoleLevel(hw::LogLevel::Warning);
    hw::AssetDatabase::SetRoot(SourceAssets());
    hw::RegisterLoaderTypes();
    hw::RegisterRenderTypes();
    hw::RegisterUITypes();
    hw::RegisterInputTypes();
    hw::RegisterTouchControlTypes();
    hw::RegisterAudioTypes();
    hw::RegisterGlTypes();
    const int savedQuality = hw::QualitySettings::GetQualityLevel();
    hw::QualitySettings::SetQualityLevel(quality);

    auto world = std::make_unique<hw::World>();
    world->AddSystem<hw::InputSystem>();
    auto& scenes = world->AddSystem<hw::SceneSystem>(*world);
    world->AddSystem<hw::UISystem>(*world);
    world->AddSystem<hw::ParticleSimulator>();
    world->AddSystem<hw::AudioSystem>();
    auto loop = std::make_unique<hw::WindowedLoop>(*world);
    hw::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.mute = true;
    std::string why;
    if (!loop->Open(o, why)) {
        state.SkipWithError(("no GL window: " + why).c_str());
        return;
    }
    if (!scenes.LoadScene("scenes/Reference.json")) {
        state.SkipWithError("the reference scene did not load");
        return;
    }
    loop->renderer()->SetFinishEachFrame(true);
    for (int i = 0; i < 30; ++i) loop->Frame(1.0 / 60.0);  // sparks up, caches warm

    double frameSeconds = 0, renderSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        loop->Frame(1.0 / 60.0);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        renderSeconds += loop->renderer()->lastRenderSeconds();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames) / frameSeconds);
    state.counters["renderer_share"] = benchmark::Counter(renderSeconds / frameSeconds);
    state.counters["draws"] = benchmark::Counter(loop->renderer()->lastDrawItems());
    loop.reset();
    world.reset();
    hw::QualitySettings::SetQualityLevel(savedQuality);
}

// Medium (the default level), and the highest with 8x multisampling where the driver allows it.
void BM_ReferenceFrameMedium(benchmark::State& state) { RenderReference(state, 2); }
void BM_ReferenceFrameUltra(benchmark::State& state) { RenderReference(state, 5); }
void BM_ReferenceFrameLow(benchmark::State& state) { RenderReference(state, 1); }

BENCHMARK(BM_ReferenceFrameMedium)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ReferenceFrameLow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ReferenceFrameUltra)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

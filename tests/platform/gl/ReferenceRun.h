#pragma once
// The reference room opened in a hidden window (SDL's offscreen driver, so no
// X server is needed) with everything a windowed run has, stepped by hand.
// Frames are read back as pictures the tests check for properties, not pixels.
// Set HW_SHOT_DIR to keep each checked frame as a PNG for a person to look at.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/Asset.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/gl/GlRenderSystem.h"
#include "platform/gl/GlTypes.h"
#include "platform/gl/PngFile.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSimulator.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/touchcontrols/TouchControlTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "platform/window/WindowedLoop.h"
#include "tests/helpers/TempDir.h"

namespace hwtest {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom-up

    struct Px {
        int r = 0, g = 0, b = 0;
        int sum() const { return r + g + b; }
    };
    Px At(int x, int y) const {
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (x >= width) x = width - 1;
        if (y >= height) y = height - 1;
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Mean over a square of side 2r+1 (screen pixels, y up).
    Px Mean(float fx, float fy, int r = 2) const {
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy), n = 0;
        Px m;
        for (int y = y0 - r; y <= y0 + r; ++y)
            for (int x = x0 - r; x <= x0 + r; ++x) {
                Px p = At(x, y);
                m.r += p.r, m.g += p.g, m.b += p.b, ++n;
            }
        return {m.r / n, m.g / n, m.b / n};
    }
};

// Bytes that differ between two pictures of one size (all of them when the sizes differ).
inline size_t BytesDiffering(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size()) return std::max(a.rgba.size(), b.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) differ += a.rgba[i] != b.rgba[i];
    return differ;
}

// The GL driver is unloaded when the window system shuts down, and the leak
// checker then takes what its static data held for leaks. Keeping it loaded
// for the whole test run keeps the report about our own memory.
inline void PinGlDriver() {
    static bool pinned = [] {
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        return true;
    }();
    (void)pinned;
}

inline std::string SourceAssets() { return std::string(HW_TEST_HELPER_DIR) + "/../../assets"; }

class ReferenceRun {
public:
    // A world with the systems a windowed run has, before any window.
    void Build() {
        // The offscreen driver draws exactly as a desktop does, without one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PinGlDriver();
        hw::AssetDatabase::SetRoot(SourceAssets());
        hw::RegisterLoaderTypes();
        hw::RegisterRenderTypes();
        hw::RegisterUITypes();
        hw::RegisterInputTypes();
        hw::RegisterTouchControlTypes();
        hw::RegisterAudioTypes();
        hw::RegisterGlTypes();
        world = std::make_unique<hw::World>();
        world->AddSystem<hw::InputSystem>();
        scenes = &world->AddSystem<hw::SceneSystem>(*world);
        world->AddSystem<hw::UISystem>(*world);
        world->AddSystem<hw::ParticleSimulator>();
        world->AddSystem<hw::AudioSystem>();
    }
    // False (with why) when no GL window can be had here.
    // Opened with the render settings as a new scene has them and no sky: a room to build in.
    bool OpenBare(std::string& why) {
        if (!Open(why)) return false;
        hw::RenderSettings::Reset();
        hw::RenderSettings::SetSkybox(nullptr);
        return true;
    }
    // In the bare room: the main camera 12 m back and 2 up over a black background,
    // and a sun from above at one side casting hard shadows.
    void AddEyeAndSun() {
        hw::SceneObject* eye = world->CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 2, -12});
        auto* cam = eye->AddComponent<hw::Camera>();
        cam->clearFlags = hw::CameraClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 0, 1};
        hw::SceneObject* sun = world->CreateObject("Sun");
        sun->transform()->SetRotation(hw::Quaternion::Euler(50, 30, 0));
        auto* light = sun->AddComponent<hw::Light>();
        light->type = hw::LightType::Directional;
        light->shadows = hw::LightShadows::Hard;
    }
    bool Open(std::string& why, int width = 1280, int height = 720) {
        if (!world) Build();
        loop = std::make_unique<hw::WindowedLoop>(*world);
        hw::WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.mute = true;
        o.width = width;
        o.height = height;
        if (!loop->Open(o, why)) return false;
        if (!loop->renderer() || !loop->renderer()->ok()) {
            why = "the renderer did not start";
            return false;
        }
        return true;
    }
    bool Load(const std::string& scene = "scenes/Reference.json") {
        if (!scenes->LoadScene(scene)) return false;
        Frames(1);
        return world->activeSceneName().size() > 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->Frame(1.0 / 60.0);
    }
    Picture Shot(const std::string& name) {
        Picture p;
        loop->renderer()->ReadFrame(p.width, p.height, p.rgba);
        if (const char* dir = std::getenv("HW_SHOT_DIR")) {
            std::string error;
            hw::WritePng(std::string(dir) + "/" + name + ".png", p.width, p.height, p.rgba, error);
        }
        return p;
    }
    // The next frame as a renderer's kept part (a shadow map, a picture) leaves it, then
    // the same frame drawn again with `keep(false)` (drawn whole), which is then undone.
    std::pair<Picture, Picture> KeptAndWhole(const std::string& what, const std::function<void(bool)>& keep) {
        Frames(1);
        Picture kept = Shot("kept-" + what);
        keep(false);
        loop->renderer()->Render();
        Picture whole = Shot("whole-" + what);
        keep(true);
        return {kept, whole};
    }
    // `mesh` as an object named `name` standing at `at`, drawn with `material`.
    hw::MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<const hw::Mesh> mesh,
                              std::shared_ptr<hw::Material> material, hw::Vector3 at) {
        hw::SceneObject* o = world->CreateObject(name);
        o->transform()->SetPosition(at);
        o->AddComponent<hw::MeshFilter>()->SetMesh(std::move(mesh));
        auto* r = o->AddComponent<hw::MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    hw::MeshRenderer* AddShape(const std::string& name, hw::PrimitiveType type, std::shared_ptr<hw::Material> material,
                               hw::Vector3 at) {
        return AddMesh(name, hw::Mesh::CreatePrimitive(type), std::move(material), at);
    }
    // Where a world point lands on the screen, in pixels from the lower left.
    hw::Vector3 Project(hw::Vector3 p) const { return hw::Camera::main()->WorldToScreenPoint(p); }
    hw::SceneObject* Find(const std::string& path) const { return world->Find(path); }

    ~ReferenceRun() {
        loop.reset();
        world.reset();
    }

    std::unique_ptr<hw::World> world;
    hw::SceneSystem* scenes = nullptr;
    std::unique_ptr<hw::WindowedLoop> loop;
};

}  // namespace hwtest

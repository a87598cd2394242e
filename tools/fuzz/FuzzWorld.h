/*
 * Sets up, on the first call of World(), the one world that a fuzz process uses for all its
 * inputs. The enum, component and loader types are registered before the world is created, and the
 * Bind functions give the names under which the components' fields are known. Since the world
 * outlives each input, a target has to undo whatever the next input should not see.
 */
#pragma once
// What both fuzz targets share: a world with a scene system, a few registered
// component types to name, and the repository's assets as the asset root.

#include "platform/Engine.h"
#include "platform/assets/Asset.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/scenes/SceneSystem.h"

namespace fuzz {

enum class FuzzMode { Off, On };

struct FuzzLamp : hw::Component {
    float intensity = 1;
    hw::Color tint;
    FuzzMode mode = FuzzMode::Off;
    static void Bind(hw::TypeBuilder<FuzzLamp>& b) {
        b.Field("intensity", &FuzzLamp::intensity);
        b.Field("tint", &FuzzLamp::tint);
        b.Field("mode", &FuzzLamp::mode);
        b.Method("Toggle", &FuzzLamp::Toggle);
    }
    void Toggle() { mode = mode == FuzzMode::On ? FuzzMode::Off : FuzzMode::On; }
};

// Its fields cover the kinds that the lamp lacks: references, a list of them, events, a vector and
// text.
struct FuzzDoor : hw::Component {
    hw::Ref<FuzzLamp> lamp;
    std::vector<hw::Ref<hw::SceneObject>> others;
    hw::EventList onOpen;
    hw::Vector3 axis;
    std::string label;
    static void Bind(hw::TypeBuilder<FuzzDoor>& b) {
        b.Field("lamp", &FuzzDoor::lamp).Required();
        b.Field("others", &FuzzDoor::others);
        b.Field("onOpen", &FuzzDoor::onOpen);
        b.Field("axis", &FuzzDoor::axis);
        b.Field("label", &FuzzDoor::label);
    }
};

inline hw::World& World() {
    // Initialised once and never deleted, so no world is torn down during static destruction at
    // exit.
    static hw::World* world = [] {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        hw::RegisterEnum<FuzzMode>("FuzzMode", {"Off", "On"});
        hw::TypeRegistry::Get<FuzzLamp>();
        hw::TypeRegistry::Get<FuzzDoor>();
        hw::RegisterLoaderTypes();
        hw::AssetDatabase::SetRoot(HW_FUZZ_ASSETS);
        auto* w = new hw::World();
        w->AddSystem<hw::SceneSystem>(*w);
        return w;
    }();
    return *world;
}

}  // namespace fuzz

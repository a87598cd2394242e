/*
 * Defines a few small bound types and a fixture that writes files into a temporary folder and
 * loads scenes from them. SetUp registers the types and then points the static asset root at that
 * folder, so the paths in a test are relative to it. A test writes its files first and then calls
 * Load, which reads the scene into a plan and builds it into the world only if the reading found
 * no fault.
 */
#pragma once
// A world and an asset folder of its own for one loader test, with a few
// component and record types to load.

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/Asset.h"
#include "platform/loader/DataAsset.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/loader/ScenePlan.h"
#include "platform/loader/Template.h"
#include "platform/objects/LayerMask.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

namespace lt {

enum class LtMode { Closed, Open, Broken };

struct LtRecord {
    static constexpr const char* kAssetKind = "LtRecord";
    int ID = 0;
    std::string Description;
    int Amount = 1;
    hw::AssetRef<LtRecord> Next;
    static void Bind(hw::TypeBuilder<LtRecord>& b) {
        b.Field("ID", &LtRecord::ID);
        b.Field("Description", &LtRecord::Description);
        b.Field("Amount", &LtRecord::Amount);
        b.Field("Next", &LtRecord::Next);
    }
};

// Empty because only its presence counts: LtDoor asks for one in the scene.
struct LtManager : hw::Component {
    static void Bind(hw::TypeBuilder<LtManager>&) {}
};

struct LtLamp : hw::Component {
    float intensity = 1;
    hw::Color tint;
    static void Bind(hw::TypeBuilder<LtLamp>& b) {
        b.Field("intensity", &LtLamp::intensity);
        b.Field("tint", &LtLamp::tint);
        b.Method("Flash", &LtLamp::Flash);
    }
    void Flash() {}
};

// Holds one field of each kind the loader has to read, so a test can break any of them by itself.
struct LtDoor : hw::Component {
    bool locked = false;
    int code = 0;
    float speed = 1;
    std::string label;
    hw::Vector3 axis;
    hw::Quaternion turn;
    LtMode mode = LtMode::Closed;
    hw::Ref<hw::SceneObject> key;
    hw::Ref<LtLamp> lamp;
    std::vector<hw::Ref<hw::SceneObject>> extras;
    hw::EventList onOpen;
    hw::AssetRef<LtRecord> record;
    hw::AssetRef<hw::Template> spawn;
    static void Bind(hw::TypeBuilder<LtDoor>& b) {
        b.Field("locked", &LtDoor::locked);
        b.Field("code", &LtDoor::code);
        b.Field("speed", &LtDoor::speed);
        b.Field("label", &LtDoor::label);
        b.Field("axis", &LtDoor::axis);
        b.Field("turn", &LtDoor::turn);
        b.Field("mode", &LtDoor::mode);
        b.Field("key", &LtDoor::key);
        // A scene that leaves this unset or null is refused.
        b.Field("lamp", &LtDoor::lamp).Required();
        b.Field("extras", &LtDoor::extras);
        b.Field("onOpen", &LtDoor::onOpen);
        b.Field("record", &LtDoor::record);
        b.Field("spawn", &LtDoor::spawn);
        // Makes a door without an LtManager in the same scene a fault.
        b.Singleton<LtManager>();
        b.Method("Open", &LtDoor::Open);
    }
    void Open() {}
};

// Runs before each test, so these registrations get repeated within one process.
inline void RegisterTestTypes() {
    // The names are matched to the values by position and must keep the order of the enum.
    hw::RegisterEnum<LtMode>("LtMode", {"Closed", "Open", "Broken"});
    hw::TypeRegistry::Get<LtManager>();
    hw::TypeRegistry::Get<LtLamp>();
    hw::TypeRegistry::Get<LtDoor>();
    hw::RegisterLoaderTypes();
    hw::RegisterDataAsset<LtRecord>();
}

class LoaderTest : public hwtest::WorldTest {
protected:
    hw::testing::TempDir dir;

    void SetUp() override {
        RegisterTestTypes();
        hw::AssetDatabase::SetRoot(dir.Path());
    }
    // The root is static and outlives the test, while the temporary folder does not.
    void TearDown() override { hw::AssetDatabase::SetRoot("assets"); }

    void Write(const std::string& path, const std::string& text) {
        // Opening a file for writing does not create missing folders, so those in a path like
        // "scenes/s.json" are made first.
        std::filesystem::create_directories(std::filesystem::path(dir.File(path)).parent_path());
        hw::testing::WriteFile(dir.File(path), text);
    }
    // Reads and builds a scene; null plan when it has faults (then `report` says why).
    std::shared_ptr<const hw::ScenePlan> Load(const std::string& path, hw::LoadReport& report) {
        auto plan = hw::ScenePlan::ReadAsset(path, &world, report);
        // The plan is returned whatever Build adds to the report, so a non-null result tells only
        // that reading succeeded.
        if (plan) plan->Build(world, report);
        return plan;
    }
    size_t ObjectCount() const { return world.AllObjects().size(); }
};

}  // namespace lt

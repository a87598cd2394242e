// The wiring check: a small scene with one of each dead control shows it finds them, and every
// scene the game ships (the first five of the build list) loads and passes it, as do the store
// deliveries it spawns later.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/device/DataPaths.h"
#include "platform/gl/GlTypes.h"
#include "platform/loader/Template.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/touchcontrols/TouchButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tests/game/RegisterOnce.h"
#include "tests/helpers/TempDir.h"

#include "game/WiringCheck.h"
#include "game/interaction/BinScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/ItemScript.h"
#include "game/player/TargetPointer.h"
#include "game/save/HouseSave.h"
#include "game/store/ComputerScreen.h"
#include "game/store/InteractableItem.h"
#include "game/tasks/TaskManager.h"

namespace {

// Shipped scenes whose content still fails the check, each fault as the check words it. The
// list empties as that content is mended: a fault mended here fails the test until its line
// is taken out, so the list never hides a new one.
const std::map<std::string, std::set<std::string>> kContentStillToMend = {};

class WiringCheckTest : public ::testing::Test {
protected:
    hw::testing::TempDir data;
    std::string oldRoot = hw::AssetDatabase::Root();

    WiringCheckTest() {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        hwtest::RegisterAllTypesOnce();
        hw::DataPaths::SetDataDir(data.Path());
    }
    ~WiringCheckTest() override {
        hw::AssetDatabase::SetRoot(oldRoot);
    }

    static bool Mentions(const std::vector<std::string>& faults, const std::string& text) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    }
};

TEST_F(WiringCheckTest, FindsDeadButtonsUntappableItemsAndAPointerWithoutACamera) {
    hw::World world;
    hw::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<hw::Canvas>();
    auto onCanvas = [&](const char* name) {
        hw::SceneObject* o = world.CreateObject(name);
        o->transform()->SetParent(canvas->transform(), false);
        return o;
    };
    onCanvas("DeadButton")->AddComponent<hw::Button>();
    onCanvas("WiredButton")->AddComponent<hw::Button>()->onClick.AddListener([] {});
    world.CreateObject("StandIn")->AddComponent<hw::Button>();  // off every canvas: never pressed
    world.CreateObject("KeylessTouch")->AddComponent<hw::TouchButton>();
    world.CreateObject("Pointer")->AddComponent<Hestrel::TargetPointer>();

    hw::SceneObject* note = world.CreateObject("Note");
    note->SetTag("Item");
    auto* item = note->AddComponent<Hestrel::ItemScript>();
    item->itemType = Hestrel::ItemType::Note;
    item->interactionType = Hestrel::InteractionType::Read;

    hw::SceneObject* bin = world.CreateObject("Bin");
    bin->SetTag("Item");
    bin->AddComponent<Hestrel::ItemScript>()->itemType = Hestrel::ItemType::Bin;
    bin->AddComponent<Hestrel::BinScript>();

    // Crockery with no box to be carried as and no events to be swatted through.
    hw::SceneObject* cup = world.CreateObject("Cup");
    cup->SetTag("Item");
    auto* crockery = cup->AddComponent<Hestrel::ItemScript>();
    crockery->itemType = Hestrel::ItemType::crockery;
    crockery->interactionType = Hestrel::InteractionType::Interact;
    cup->AddComponent<InteractableItem>();

    const std::vector<std::string> faults = game::CheckWiring(world);
    EXPECT_TRUE(Mentions(faults, "Canvas/DeadButton: a button with no handler"));
    EXPECT_FALSE(Mentions(faults, "WiredButton"));
    EXPECT_FALSE(Mentions(faults, "StandIn"));
    EXPECT_TRUE(Mentions(faults, "KeylessTouch: a touch control that presses no key"));
    EXPECT_TRUE(Mentions(faults, "Pointer: a target pointer without a camera"));
    EXPECT_TRUE(Mentions(faults, "Note: \"Tap to Read\" but it cannot be tapped"));
    EXPECT_TRUE(Mentions(faults, "Note: \"Tap to Read\" but nothing acts on it"));
    EXPECT_TRUE(Mentions(faults, "Bin: a bin whose events count nothing"));
    EXPECT_TRUE(Mentions(faults, "Cup: \"Tap to Interact\" but nothing acts on it"));
    EXPECT_EQ(faults.size(), 7u) << ::testing::PrintToString(faults);
}

TEST_F(WiringCheckTest, FindsSavedObjectsSharingAPathAndAChainResetUnderASavedHouse) {
    hw::World world;
    hw::SceneObject* doors = world.CreateObject("Doors");
    for (int i = 0; i < 2; ++i) {
        hw::SceneObject* door = world.CreateObject("Door");
        door->transform()->SetParent(doors->transform(), false);
        door->AddComponent<Hestrel::DoorScript>();
    }
    world.CreateObject("Gate")->AddComponent<Hestrel::DoorScript>();
    world.CreateObject("Tasks")->AddComponent<TaskManager>();  // ResetOnStart by default

    EXPECT_TRUE(game::CheckWiring(world).empty()) << "nothing is saved without a HouseSave";
    world.CreateObject("Save")->AddComponent<HouseSave>();
    const std::vector<std::string> faults = game::CheckWiring(world);
    EXPECT_TRUE(Mentions(faults, "Doors/Door: more than one saved object has this path"));
    EXPECT_TRUE(Mentions(faults, "Tasks: the house is saved but the task chain starts over"));
    EXPECT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
}

TEST_F(WiringCheckTest, EveryShippedSceneAndDeliveryIsWiredForThePlayer) {
    hw::AssetDatabase::SetRoot(HW_TEST_ASSET_DIR);
    hw::AssetDatabase::AddFallbackRoot(HW_TEST_GENERATED_ASSET_DIR);
    hw::RegisterGlTypes();  // after the roots: it provides the built-in sprites
    hw::World world;
    world.SetHeadless(true);
    hw::SceneSystem& scenes = hw::AddEngineSystems(world);
    ASSERT_TRUE(scenes.LoadBuildList());
    constexpr int kShipped = 5;  // Startup, the menu, the window walk, the house, the chase
    ASSERT_GE(scenes.buildList().count(), kShipped);

    for (int i = 0; i < kShipped; ++i) {
        const std::string name = scenes.buildList().entries[static_cast<size_t>(i)].name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(scenes.LoadScene(i));
        // Loaded at the end of the first frame; the rest let every component start.
        for (int f = 0; f < 4; ++f) world.Step(1.0 / 60);
        ASSERT_EQ(scenes.activeScene().name, name);

        // What the house's store delivers is checked with what stands in it.
        std::vector<hw::SceneObject*> deliveries;
        for (const ComputerScreen* store : world.FindObjectsOfType<ComputerScreen>(true))
            for (const ItemButtonsCreator& entry : store->Items)
                if (hw::SceneObject* delivery = hw::Instantiate(entry.SpawnItemOBJ))
                    deliveries.push_back(delivery);
        const std::vector<std::string> faults = game::CheckWiring(world);
        for (hw::SceneObject* delivery : deliveries) hw::Destroy(delivery);
        world.Step(1.0 / 60);

        const auto allowed = kContentStillToMend.find(name);
        const std::set<std::string> none;
        const std::set<std::string>& known = allowed == kContentStillToMend.end() ? none : allowed->second;
        for (const std::string& fault : faults)
            EXPECT_TRUE(known.count(fault)) << "not wired for the player: " << fault;
        for (const std::string& fault : known)
            EXPECT_TRUE(std::find(faults.begin(), faults.end(), fault) != faults.end())
                << "mended: take it out of kContentStillToMend: " << fault;
    }
}

}  // namespace

// The item dispatch: the debounce shared by every item, the daytime bed, the old paper's
// fall, the bin's fill stages, the computer's hold on the player and the collider switches.

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/input/Cursor.h"

#include "game/interaction/BinScript.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/KeyScript.h"
#include "game/store/GameManager.h"
#include "tests/game/player/PlayerRig.h"

namespace {

// Builds items in a scene with a floor and the hero. The tests call the items' methods directly,
// without aiming or key presses.
class ItemScriptTest : public playertest::RigTest {
protected:
    // Frames are a sixtieth of a second here (24 make 0.4 s), so 60 frames are a full second. That
    // leaves the first `Interact` of a test clear of the half-second gap.
    void SetUp() override {
        Floor();
        Rig({0, 0, 0}, true);
        Frames(60);  // past the first half second
    }
    // Makes a half-metre cube tagged and typed as an item. Items made at the default place overlap
    // each other, which does no harm where the tests call `Interact` by hand.
    Hestrel::ItemScript* Item(const std::string& name, Hestrel::ItemType type, hw::Vector3 at = {5, 0.5f, 5}) {
        hw::BoxCollider* box = Box(name, at, {0.5f, 0.5f, 0.5f});
        box->gameObject()->SetTag("Item");
        auto* item = box->gameObject()->AddComponent<Hestrel::ItemScript>();
        item->itemType = type;
        item->Name = name;
        return item;
    }
    // The ID is what ends up in the hero's `Keys_Grabbed`, so each test key needs its own number.
    Hestrel::ItemScript* Key(int id) {
        Hestrel::ItemScript* item = Item("Key" + std::to_string(id), Hestrel::ItemType::Key);
        item->gameObject()->AddComponent<Hestrel::KeyScript>()->KeyID = id;
        return item;
    }
};

// The second key is tried 24 frames after the first and refused. The third comes at frame 37,
// about 0.62 s after the first but only 13 frames after the refused try, so a refused try must not
// restart the wait.
TEST_F(ItemScriptTest, InteractionsWithinHalfASecondOfAnyItemAreIgnored) {
    Hestrel::ItemScript* first = Key(1);
    // A `Ref` turns false once its object is destroyed, so it can tell whether the ignored key is
    // still there.
    hw::Ref<Hestrel::ItemScript> second = Key(2);
    Hestrel::ItemScript* third = Key(3);
    first->Interact();
    Frames(24);  // 0.4 s
    second->Interact();
    Frames(1);
    EXPECT_EQ(hero->Keys_Grabbed, std::vector<int>{1});
    EXPECT_TRUE(second) << "the ignored key stays";
    EXPECT_FALSE(second->gameObject()->GetComponent<Hestrel::KeyScript>()->isGrabbed);
    Frames(12);  // 0.6 s after the first
    third->Interact();
    // Tried in the same frame as the third key, so it is refused again and key 2 stays out of the
    // list.
    second->Interact();
    Frames(1);
    EXPECT_EQ(hero->Keys_Grabbed, (std::vector<int>{1, 3}));
}

// The clock counts seconds of the day, so noon is 43200 and 20:00 is 72000. Sleeping switches off
// walking and looking, adds 50 health (10 to 60) after 2 s, and gives control back 2.5 s after
// that.
TEST_F(ItemScriptTest, TheBedRefusesByDayAndSleepsAtNight) {
    Hestrel::ItemScript* bed = Item("Bed", Hestrel::ItemType::Bed);
    Hestrel::DayNightManager* clock = Hestrel::DayNightManager::Instance.Get();
    clock->time = 12 * 3600;
    bed->Interact();
    Frames(1);
    EXPECT_TRUE(fpc->enabled()) << "no sleep by day";
    EXPECT_TRUE(look->enabled());

    // With the frame above this makes 32 frames, about 0.53 s, so the second try is past the
    // half-second gap.
    Frames(31);
    clock->time = 20 * 3600;  // sunset itself counts as night
    hero->Health = 10;
    bed->Interact();
    Frames(1);
    EXPECT_FALSE(fpc->enabled());
    EXPECT_FALSE(look->enabled());
    Frames(120);
    EXPECT_FLOAT_EQ(hero->Health, 60) << "healed after 2 s";
    EXPECT_FALSE(fpc->enabled());
    // Counted from the second try this is frame 276, or 4.6 s, just past the 4.5 s at which the
    // hero gets up.
    Frames(155);
    EXPECT_TRUE(fpc->enabled()) << "up again 2.5 s later";
    EXPECT_TRUE(look->enabled());
}

// After the interaction the paper is still held at 1 s, released by frame 70 (about 1.17 s) and
// destroyed by frame 195 (3.25 s).
TEST_F(ItemScriptTest, OldPaperFallsAfterItsClipAndGoes) {
    Hestrel::ItemScript* paper = Item("Paper", Hestrel::ItemType::OldPaper);
    hw::Rigidbody* rb = Body(paper, true, false);
    // Frozen on purpose: the paper can only fall if the release clears the constraints as well as
    // turning the kinematic flag off and gravity on.
    rb->SetConstraints(hw::RigidbodyConstraints::FreezeAll);
    // The order counts. The pin becomes child 1, and that is the one checked to be hidden when the
    // paper comes loose.
    for (const char* name : {"Sheet", "Pin"}) {
        hw::SceneObject* child = world.CreateObject(name);
        child->transform()->SetParent(paper->transform());
    }
    hw::Ref<hw::SceneObject> pin = paper->transform()->GetChild(1)->gameObject();
    // The object is destroyed before the last check, where a plain pointer would dangle and a
    // `Ref` reads false.
    hw::Ref<hw::SceneObject> paperObject = paper->gameObject();
    paper->Interact();
    EXPECT_TRUE(paper->isInteracted);
    Frames(60);
    EXPECT_TRUE(rb->isKinematic());
    Frames(10);  // past 1.1 s
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_EQ(rb->constraints(), hw::RigidbodyConstraints::None);
    EXPECT_FALSE(pin->activeSelf());
    Frames(125);
    EXPECT_FALSE(paperObject);
}

// The item's name picks the list: "Box" advances `Boxes`, "Plastic Barrel Trash" advances
// `trashBags`, and "Vase" advances neither. All of them have the item type Box.
TEST_F(ItemScriptTest, DroppedBoxesFillTheBinInStages) {
    Hestrel::ItemScript* bin = Item("Bin", Hestrel::ItemType::Bin);
    auto* stages = bin->gameObject()->AddComponent<Hestrel::BinScript>();
    for (auto* list : {&stages->Boxes, &stages->trashBags})
        for (int i = 0; i < 2; ++i) {
            hw::SceneObject* stage = world.CreateObject("Stage");
            stage->SetActive(false);
            list->push_back(stage);
        }
    // Returns whether the bin destroyed the box. The box stands ten metres from the bin and the
    // contact is reported by hand, so nothing depends on a real collision. The frame lets the
    // destruction take effect before the handle is read.
    auto drop = [&](const std::string& name, bool kinematic) {
        Hestrel::ItemScript* box = Item(name, Hestrel::ItemType::Box, {-5, 0.5f, 5});
        auto* boxScript = box->gameObject()->AddComponent<Hestrel::BoxScript>();
        boxScript->rigidbody = Body(box, kinematic);
        hw::Ref<hw::SceneObject> handle = box->gameObject();
        bin->OnTriggerEnter(box->gameObject()->GetComponent<hw::Collider>());
        Frames(1);
        return !handle;
    };
    // Reads entries 0 and 1 without a check, so the list must hold at least two stages.
    auto shown = [](const std::vector<hw::Ref<hw::SceneObject>>& list) {
        return std::vector<bool>{list[0]->activeSelf(), list[1]->activeSelf()};
    };
    EXPECT_FALSE(drop("Box", true)) << "a box in the hands passes through";
    EXPECT_EQ(shown(stages->Boxes), (std::vector<bool>{false, false}));
    EXPECT_TRUE(drop("Box", false));
    EXPECT_EQ(shown(stages->Boxes), (std::vector<bool>{true, false}));
    EXPECT_TRUE(drop("Box", false));
    EXPECT_EQ(shown(stages->Boxes), (std::vector<bool>{true, true}));
    EXPECT_TRUE(drop("Plastic Barrel Trash", false));
    EXPECT_EQ(shown(stages->trashBags), (std::vector<bool>{true, false}));
    EXPECT_TRUE(drop("Vase", false)) << "anything else is swallowed without a stage";
    EXPECT_EQ(shown(stages->trashBags), (std::vector<bool>{true, false}));

    // Two boxes have already gone in, so the next one finds no stage left to show. It must still
    // be swallowed, without reading past the end of the shortened list.
    stages->Boxes.pop_back();  // a bin set up with one stage only
    EXPECT_TRUE(drop("Box", false));
}

// A mouse player must be able to click the store: the pointer is freed while it is up and
// the view and walk hold still under it; leaving locks the pointer and gives them back.
TEST_F(ItemScriptTest, TheComputerFreesThePointerAndHoldsThePlayerUntilLeft) {
    Hestrel::ItemScript* computer = Item("Computer", Hestrel::ItemType::Computer);
    GameManager* cash = GameManager::Instance.Get();
    // Stops the test here if the scene has no manager, since `cash` is dereferenced below.
    ASSERT_NE(cash, nullptr);
    // Starts from the state of normal play, so that freeing the pointer and locking it again are
    // both real changes.
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    hw::Cursor::SetVisible(false);

    computer->Interact();
    Frames(1);
    EXPECT_TRUE(cash->IsPanelActive);
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::Confined);
    EXPECT_TRUE(hw::Cursor::visible());
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(fpc->enabled());

    cash->ExitComputerFromCartPanel();
    Frames(1);
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::Locked);
    EXPECT_FALSE(hw::Cursor::visible());
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(fpc->enabled());
}

// Switching off also removes the "Item" tag, so a search by that tag no longer finds the object,
// and switching on puts it back. Switching on sets the scale to 1 and does not bring back the 2
// the item had before.
TEST_F(ItemScriptTest, CollidersAndBodySwitchOffAndBackOn) {
    Hestrel::ItemScript* item = Item("Poster", Hestrel::ItemType::Equipment);
    hw::Rigidbody* rb = Body(item);
    item->transform()->SetLocalScale({2, 2, 2});
    auto* collider = item->gameObject()->GetComponent<hw::Collider>();
    item->DeactivateCollidersAndRigidbody();
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(item->gameObject()->tag(), "Untagged");
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    item->ActivateCollidersAndRigidbody();
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(item->gameObject()->tag(), "Item");
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_EQ(item->transform()->localScale(), hw::Vector3(1, 1, 1));
}

}  // namespace

// The equipment side as the player meets it: buying against experience and money, the
// list in shop and inventory modes, placement records written, taken back and rebuilt,
// wear and repair, the hologram's contact judgement, and catalogues refused for names
// that would clash in the saved keys.

#include <gtest/gtest.h>

#include <limits>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/loader/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/hud/HudRig.h"
#include "tests/platform/TestWorld.h"
#include "tests/helpers/TempDir.h"

#include "game/core/SaveKeys.h"
#include "game/inventory/EquipmentScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ObjectPlacing.h"
#include "game/inventory/PhysicalEquipmentDetails.h"

namespace {

namespace keys = game::SaveKeys;
using Hestrel::Mode;

// Writes the slot layout to a temporary file and loads it as a template. The component's fields
// name the `id` of a child, such as "money", which is how a slot gets its texts and images. The
// shared pointer is returned after the load, so the template outlives the folder.
std::shared_ptr<hw::Template> SlotTemplate() {
    // A folder of its own: tests run side by side in separate processes.
    const hw::testing::TempDir dir;
    const std::filesystem::path file = dir.File("Slot.json");
    FILE* f = std::fopen(file.string().c_str(), "w");
    std::fputs(R"({"name": "Slot", "components": [{"type": "EquipmentScript",
        "Text_Money": "money", "Text_Experience": "exp", "Image": "icon", "Text_Name": "name",
        "Image_Money": "coin", "Image_Experience": "expIcon"}],
        "children": [
          {"id": "money", "name": "Money", "components": [{"type": "Text"}]},
          {"id": "exp", "name": "Exp", "components": [{"type": "Text"}]},
          {"id": "name", "name": "Name", "components": [{"type": "Text"}]},
          {"id": "icon", "name": "Icon", "components": [{"type": "Image"}]},
          {"id": "coin", "name": "Coin", "components": [{"type": "Image"}]},
          {"id": "expIcon", "name": "ExpIcon", "components": [{"type": "Image"}]}]})",
               f);
    // Closed before loading, as the text may still sit in the stream's buffer until then.
    std::fclose(f);
    std::string error;
    auto tpl = hw::Template::LoadFile(file.string(), "Slot.json", error);
    EXPECT_TRUE(tpl) << error;
    return tpl;
}

class InventoryTest : public hwtest::WorldTest {
protected:
    std::unique_ptr<hudtest::HudRig> hud;
    InventoryManager* inv = nullptr;
    PhysicalEquipmentDetails* chair = nullptr;
    PhysicalEquipmentDetails* poster = nullptr;
    hw::SceneObject* shop = nullptr;

    void SetUp() override {
        hud = std::make_unique<hudtest::HudRig>(world);
    }

    // Makes the prototype for one kind of equipment in its hologram state: a trigger collider and
    // a kinematic body, both known to the `ObjectPlacing` part. It ends up inactive, and the tests
    // that copy it with `Instantiate` switch the copy on themselves.
    PhysicalEquipmentDetails* Kind(const std::string& name, EquipmentType type, int price, int exp) {
        hw::SceneObject* o = world.CreateObject(name);
        auto* box = o->AddComponent<hw::BoxCollider>();
        box->SetIsTrigger(true);
        auto* body = o->AddComponent<hw::Rigidbody>();
        body->SetIsKinematic(true);
        auto* placing = o->AddComponent<ObjectPlacing>();
        placing->Collider_HasTrigger_Placing = box;
        placing->Rigidbody_Placing = body;
        auto* d = o->AddComponent<PhysicalEquipmentDetails>();
        d->Name = name;
        d->equipmentType = type;
        d->Price = price;
        d->RequiredExperience = exp;
        d->TotalHealth = 10;
        d->Health = 10;
        o->SetActive(false);
        return d;
    }

    // The manager over a chair and a poster; its first frame builds the shop.
    void Make() {
        world.BeginConstruction();
        chair = Kind("Chair", EquipmentType::Decoration, 100, 5);
        poster = Kind("Poster", EquipmentType::Poster, 50, 1);
        shop = world.CreateObject("Shop");
        inv = world.CreateObject("Inventory")->AddComponent<InventoryManager>();
        // The order fixes the slot numbers used throughout: the chair is `Slot(0)` and the poster
        // `Slot(1)`.
        inv->Equipments = {chair, poster};
        inv->EquipmentUITemplate = hw::AssetRef<hw::Template>("Slot.json", SlotTemplate());
        inv->Container_Decoration = world.CreateObject("Decorations");
        inv->Container_Poster = world.CreateObject("Posters");
        inv->Panel_LocatingInfo = world.CreateObject("Info");
        inv->shop = shop;
        world.EndConstruction();
        Frames(2);
    }
    // Writes straight to the preferences and does not refresh the HUD, so tests read the balance
    // from the preferences as well.
    void SetWallet(int money, int exp) {
        hw::PlayerPrefs::SetInt(keys::Money, money);
        hw::PlayerPrefs::SetInt(keys::Experience, exp);
    }
    // Looks the slot up at every call, because a reload of the list may change what the entry
    // refers to. An index out of range throws.
    EquipmentScript* Slot(int i) { return inv->Inventories.at(static_cast<std::size_t>(i)).Get(); }
    std::string Banner() { return hud->bannerText->text; }
    hw::Text* MoneyText(EquipmentScript* s) { return s->Text_Money.Get(); }

    // A chair standing at `at`, placed as confirmation does.
    hw::SceneObject* PlaceChair(hw::Vector3 at, float yaw = 0) {
        hw::SceneObject* piece = world.Instantiate(*chair->gameObject());
        piece->SetActive(true);
        piece->transform()->SetPositionAndRotation(at, hw::Quaternion::Euler(0, yaw, 0));
        // Writes the record and gives the piece its index. No purchase comes before it and no ray
        // decides the place, so a test can set the exact pose.
        inv->SavetoSystem(piece, Slot(0));
        return piece;
    }
};

// Nothing is being placed, so there is no hologram to destroy. Cancelling must cope with that and
// still leave the information panel hidden.
TEST_F(InventoryTest, TheEmptyToolPanelTabCancelsWithoutAManagerCrash) {
    Make();
    ASSERT_EQ(InventoryManager::Instance.Get(), inv);
    inv->CancelLocating();
    EXPECT_FALSE(inv->Panel_LocatingInfo->activeSelf());
}

// The chair costs 100 and needs 5 experience. Having exactly that much is enough, and the purchase
// leaves 0 money. When both fall short, as with 99 and 4, the banner speaks of experience.
TEST_F(InventoryTest, BuyingChecksExperienceFirstThenMoneyAtTheirThresholds) {
    struct Case {
        int money, exp;
        const char* banner;
        int count;
        int moneyAfter;
    } cases[] = {
        {100, 5, "Added to Inventory!", 1, 0},
        {1000, 4, "Insufficent Experience!", 0, 1000},
        {99, 4, "Insufficent Experience!", 0, 99},
        {99, 5, "Insufficent Money!", 0, 99},
    };
    Make();
    for (const Case& c : cases) {
        // The first case leaves one chair in storage. Without this the later cases, which expect
        // 0, would read 1.
        hw::PlayerPrefs::DeleteKey(keys::Storage("Chair"));
        inv->LoadAllObjects();
        Frames(1);
        SetWallet(c.money, c.exp);
        inv->Buy(Slot(0));
        SCOPED_TRACE(std::to_string(c.money) + "/" + std::to_string(c.exp));
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), c.count);
        EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Money), c.moneyAfter);
        EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Experience), c.exp) << "experience is not spent";
    }
}

// In shop mode `Interact` buys, and two calls in a row count as two purchases. The same text field
// shows the price in the shop and the number owned in the inventory.
TEST_F(InventoryTest, TwoPurchasesThenTheInventoryShowsTheCountAndTheShopShowsAll) {
    Make();
    SetWallet(1000, 10);
    Slot(0)->Interact();
    Slot(0)->Interact();
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), 2);

    inv->LoadMyInventory();
    EXPECT_TRUE(Slot(0)->gameObject()->activeSelf());
    EXPECT_EQ(MoneyText(Slot(0))->text, "You have 2");
    // A kind with none in storage keeps its entry in `Inventories` and is only hidden, so
    // `Slot(1)` can still be read here.
    EXPECT_FALSE(Slot(1)->gameObject()->activeSelf()) << "no posters in storage";

    inv->LoadAllObjects();
    Frames(1);
    ASSERT_EQ(inv->Inventories.size(), 2u);
    EXPECT_TRUE(Slot(1)->gameObject()->activeSelf());
    EXPECT_EQ(MoneyText(Slot(1))->text, "50");
    EXPECT_EQ(Slot(1)->Text_Experience->text, "1");
}

// Taking a piece in hand does not lower the stored count; confirming the placement does.
// Cancelling therefore has nothing to give back: the count is 1 before and after.
TEST_F(InventoryTest, UsingAndEscapingKeepsTheCountAndDestroysTheHologram) {
    Make();
    SetWallet(1000, 10);
    inv->Buy(Slot(0));
    inv->LoadMyInventory();
    // The same call that bought in the shop starts a placement here, because the list is now in
    // inventory mode.
    Slot(0)->Interact();
    ASSERT_EQ(hud->manager->CurrentMode, Mode::InInventoryLocating);
    hw::Ref<hw::SceneObject> hologram = inv->CreatedObject;
    ASSERT_TRUE(hologram);
    inv->CancelLocating();
    // The hologram is gone only after a frame, and the `Ref` then reads false.
    Frames(1);
    EXPECT_FALSE(hologram);
    EXPECT_EQ(hud->manager->CurrentMode, Mode::Free);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), 1);
}

// Places three chairs, removes the middle one and adds a fourth. Removing leaves a gap, and the
// numbers of the other records do not move up to close it.
TEST_F(InventoryTest, RecordsAreNumberedTakenBackAndRebuiltWithPoseAndHealth) {
    Make();
    PlaceChair({1, 2, 3}, 90);
    hw::SceneObject* b = PlaceChair({4, 5, 6});
    hw::SceneObject* c = PlaceChair({7, 8, 9});
    // The saved "count" is the index of the last record: three chairs use the records 0, 1 and 2,
    // so it reads 2.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::PlacedCount("Chair")), 2);
    EXPECT_EQ(c->GetComponent<PhysicalEquipmentDetails>()->equipmentIndex, 2);

    // Every suffix has to go, since a leftover key of record 1 could be taken for part of a piece
    // on the next load.
    inv->RemovefromSystem(b->transform(), "Chair");
    for (const char* suffix : keys::PlacedSuffixes)
        EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Placed("Chair", 1, suffix))) << suffix;
    EXPECT_TRUE(hw::PlayerPrefs::HasKey(keys::Placed("Chair", 0, keys::PosX)));
    EXPECT_TRUE(hw::PlayerPrefs::HasKey(keys::Placed("Chair", 2, keys::PosX)));

    hw::SceneObject* d = PlaceChair({-1, 0, -1});  // on a floor at height 0
    d->GetComponent<PhysicalEquipmentDetails>()->UseTheEquipment();  // health 6 saved for record 3
    // The new chair takes number 3 and does not fill the gap at 1, so a removed number is not
    // reused here.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::PlacedCount("Chair")), 3);
    EXPECT_EQ(d->GetComponent<PhysicalEquipmentDetails>()->equipmentIndex, 3);

    // The chairs placed above still stand, and loading adds the rebuilt ones behind whatever the
    // list already holds. The checks below therefore start at `before`.
    std::size_t before = inv->CurrentEquipmentList.size();
    inv->LoadBuiltObjects();
    Frames(1);  // the placing parts go at the end of the frame
    ASSERT_EQ(inv->CurrentEquipmentList.size() - before, 3u);
    // Record 1 is missing from the expected pieces, so the loader has to step over the gap and go
    // on to 2 and 3. Record 3 carries the worn health of 6, and the others have the full 10.
    struct Want {
        int index;
        hw::Vector3 pos;
        float yaw;
        int health;
    } wants[] = {{0, {1, 2, 3}, 90, 10}, {2, {7, 8, 9}, 0, 10}, {3, {-1, 0, -1}, 0, 6}};
    for (std::size_t i = 0; i < 3; ++i) {
        hw::SceneObject* piece = inv->CurrentEquipmentList[before + i].Get();
        ASSERT_TRUE(piece);
        auto* details = piece->GetComponent<PhysicalEquipmentDetails>();
        EXPECT_EQ(details->equipmentIndex, wants[i].index);
        EXPECT_NEAR((piece->transform()->position() - wants[i].pos).magnitude(), 0, 1e-4f);
        EXPECT_NEAR(piece->transform()->eulerAngles().y, wants[i].yaw, 1e-3f);
        EXPECT_EQ(details->Health, wants[i].health);
        // A rebuilt piece must be an ordinary solid object under the shop: no placing part, and a
        // collider that is no longer a trigger.
        EXPECT_EQ(piece->GetComponent<ObjectPlacing>(), nullptr);
        EXPECT_FALSE(piece->GetComponent<hw::BoxCollider>()->isTrigger());
        EXPECT_EQ(piece->transform()->parent(), shop->transform());
    }
}

// Follows one chair from purchase to placement, then through a cancelled and a confirmed move.
// Only the first placement takes from storage; a move must leave that count at 0.
TEST_F(InventoryTest, APlacementLowersTheCountAndAMoveTradesItsRecordOrPutsThePieceBack) {
    Make();
    SetWallet(1000, 10);
    inv->Buy(Slot(0));
    inv->LoadMyInventory();
    inv->Use(Slot(0));
    hw::SceneObject* piece = inv->CreatedObject.Get();
    ASSERT_TRUE(piece);
    // Set by hand and confirmed in the same frame, so no update runs in between that could move
    // the piece.
    piece->transform()->SetPosition({2, 1, 2});
    inv->ConfirmLocating();
    Frames(1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), 0);
    // The last index is 0 here because the only record is number 0.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::PlacedCount("Chair")), 0);
    EXPECT_EQ(piece->transform()->parent(), shop->transform());
    EXPECT_EQ(piece->GetComponent<ObjectPlacing>(), nullptr);
    auto* details = piece->GetComponent<PhysicalEquipmentDetails>();
    details->UseTheEquipment();  // health 6, saved under record 0

    // Cancelled move: the piece stands where it stood, solid, nothing saved changes.
    inv->MoveGrabbedItem(details);
    piece->transform()->SetPosition({5, 1, 5});
    inv->CancelLocating();
    Frames(1);
    EXPECT_TRUE(piece->activeInHierarchy());
    EXPECT_NEAR((piece->transform()->position() - hw::Vector3(2, 1, 2)).magnitude(), 0, 1e-5f);
    EXPECT_EQ(piece->GetComponent<ObjectPlacing>(), nullptr);
    EXPECT_FALSE(piece->GetComponent<hw::BoxCollider>()->isTrigger());
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::PlacedCount("Chair")), 0);

    // Confirmed move: one record, at the new spot, health kept; the count is untouched.
    inv->MoveGrabbedItem(details);
    piece->transform()->SetPosition({5, 1, 5});
    inv->ConfirmLocating();
    Frames(1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), 0);
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Placed("Chair", 0, keys::PosX)));
    // The confirmed move drops record 0 and writes a new one under the next number, so the index
    // goes from 0 to 1. The worn health of 6 has to be carried across to the new record.
    EXPECT_EQ(details->equipmentIndex, 1);
    EXPECT_EQ(hw::PlayerPrefs::GetFloat(keys::Placed("Chair", 1, keys::PosX)), 5);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Placed("Chair", 1, keys::Health)), 6);
    // The piece that was moved is already in the list and must not be entered a second time.
    EXPECT_EQ(inv->CurrentEquipmentList.size(), 1u);
}

// A damaged save holding a huge placement count loads at once instead of looping for
// ever, and the next placement does not overflow the count.
TEST_F(InventoryTest, AHugeSavedCountLoadsAtOnceAndPlacesWithoutOverflow) {
    Make();
    hw::PlayerPrefs::SetInt(keys::PlacedCount("Chair"), std::numeric_limits<int>::max());
    hw::LogCapture log;
    std::size_t before = inv->CurrentEquipmentList.size();
    inv->LoadBuiltObjects();
    EXPECT_EQ(inv->CurrentEquipmentList.size(), before);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "only the records up to it are read"));
    hw::SceneObject* placed = PlaceChair({1, 0, 1});
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::PlacedCount("Chair")), std::numeric_limits<int>::max());
    // The piece took a record the loader reads: it stands again on the next start.
    EXPECT_EQ(placed->GetComponent<PhysicalEquipmentDetails>()->equipmentIndex, 0);
    inv->LoadBuiltObjects();
    EXPECT_EQ(inv->CurrentEquipmentList.size(), before + 1);
}

// Records past what the loader reads are never written: at the limit a new piece
// takes a record freed before, and with none free the player is told, the piece
// stays in storage and nothing is spent.
TEST_F(InventoryTest, AtTheRecordLimitAPieceTakesAFreedRecordOrIsRefusedWithAWord) {
    Make();
    SetWallet(1000, 10);
    inv->Buy(Slot(0));
    const int limit = 10000;
    hw::PlayerPrefs::SetInt(keys::PlacedCount("Chair"), limit);
    for (int n = 0; n <= limit; ++n)
        for (const char* axis : {keys::PosX, keys::PosY, keys::PosZ})
            hw::PlayerPrefs::SetFloat(keys::Placed("Chair", n, axis), 1);
    hw::PlayerPrefs::DeleteKey(keys::Placed("Chair", 77, keys::PosY));
    hw::PlayerPrefs::SetInt(keys::Placed("Chair", 77, keys::Health), 1);  // of the piece it was

    inv->LoadMyInventory();
    inv->Use(Slot(0));
    ASSERT_TRUE(inv->CreatedObject);
    inv->CreatedObject->transform()->SetPosition({3, 0, 3});
    inv->ConfirmLocating();
    Frames(1);
    PhysicalEquipmentDetails* piece = inv->CurrentEquipmentList.back()->GetComponent<PhysicalEquipmentDetails>();
    EXPECT_EQ(piece->equipmentIndex, 77);
    EXPECT_EQ(hw::PlayerPrefs::GetFloat(keys::Placed("Chair", 77, keys::PosX)), 3);
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Placed("Chair", 77, keys::Health)));
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::PlacedCount("Chair")), limit);

    inv->Buy(Slot(0));
    inv->LoadMyInventory();
    inv->Use(Slot(0));
    EXPECT_FALSE(inv->CreatedObject);
    EXPECT_EQ(Banner(), "No room for more!");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), 1) << "the bought piece stays in storage";
}

// A damaged save holding the largest stock: buying and taking a piece back keep it
// there, and the money is not spent on a piece that could not be counted.
TEST_F(InventoryTest, AStockAtTheLargestCountNeitherOverflowsNorTakesMoney) {
    const int last = std::numeric_limits<int>::max();
    Make();
    SetWallet(1000, 10);
    hw::PlayerPrefs::SetInt(keys::Storage("Chair"), last);
    inv->LoadMyInventory();
    inv->Buy(Slot(0));
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), last);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Money), 1000);
    EXPECT_EQ(Banner(), "No room for more!");
    inv->Recover("Chair");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), last);
    EXPECT_EQ(Slot(0)->CurrentInStorage, last);
}

// Records a damaged save holds: a place that is no place puts the piece back in
// storage (it was bought), angles and sizes out of their range read as none and
// as the kind's own; everything that stands is finite.
TEST_F(InventoryTest, APlacementRecordOutOfRangeNeverStandsAPieceAtNoPlace) {
    const float inf = std::numeric_limits<float>::infinity();
    Make();
    PlaceChair({1, 0, 1});
    PlaceChair({2, 0, 2});
    PlaceChair({3, 0, 3});
    hw::PlayerPrefs::SetFloat(keys::Placed("Chair", 0, keys::PosX), inf);
    hw::PlayerPrefs::SetFloat(keys::Placed("Chair", 1, keys::RotY), -inf);
    hw::PlayerPrefs::SetFloat(keys::Placed("Chair", 1, keys::ScaleX), std::numeric_limits<float>::max());
    hw::PlayerPrefs::SetFloat(keys::Placed("Chair", 2, keys::PosY), 1e30f);
    hw::PlayerPrefs::SetFloat(keys::Placed("Chair", 2, keys::ScaleY), 0);
    hw::LogCapture log;
    std::size_t before = inv->CurrentEquipmentList.size();
    inv->LoadBuiltObjects();
    Frames(1);
    ASSERT_EQ(inv->CurrentEquipmentList.size() - before, 1u);
    hw::Transform* t = inv->CurrentEquipmentList.back()->transform();
    EXPECT_NEAR((t->position() - hw::Vector3(2, 0, 2)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(t->eulerAngles().y, 0, 1e-3f);
    EXPECT_EQ(t->localScale(), chair->transform()->localScale());
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Storage("Chair")), 2) << "the two pieces at no place are kept";
    EXPECT_FALSE(hw::PlayerPrefs::HasKey(keys::Placed("Chair", 0, keys::PosX)));
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "back in the inventory"));
}

// One use costs 4 health. Starting from 4, the first use lands exactly on 0, which is already
// enough to start the fault effect. The second goes on to -4, so health is not held at zero and is
// saved as a negative number.
TEST_F(InventoryTest, WearStartsTheFaultAtZeroAndRepairRestores) {
    Make();
    hw::SceneObject* piece = PlaceChair({1, 1, 1});
    auto* d = piece->GetComponent<PhysicalEquipmentDetails>();
    auto* fault = world.CreateObject("Smoke", piece->transform())->AddComponent<hw::ParticleSystem>();
    // Silenced at the start, so a playing effect can only come from the wear.
    fault->playOnAwake = false;
    fault->Stop();
    d->FaultParticle = fault;
    d->Health = 4;
    d->UseTheEquipment();
    EXPECT_EQ(d->Health, 0);
    EXPECT_TRUE(fault->isPlaying());
    d->UseTheEquipment();
    EXPECT_EQ(d->Health, -4);
    EXPECT_TRUE(fault->isPlaying());
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::Placed("Chair", d->equipmentIndex, keys::Health)), -4);
    d->Fix();
    EXPECT_EQ(d->Health, 10);
    EXPECT_FALSE(fault->isPlaying());
    hw::PlayerPrefs::DeleteKey(keys::Placed("Chair", d->equipmentIndex, keys::Health));
    // A value that is neither full nor saved, so the 10 read below must have been set by
    // `LoadProfile`.
    d->Health = -1;
    d->LoadProfile();
    EXPECT_EQ(d->Health, 10) << "no saved health means full health";
}

// A floor over the ground, both on the placement ray: the piece stands on the floor.
TEST_F(InventoryTest, TheHologramStandsOnTheNearestSurfaceTheRayMeets) {
    world.AddSystem<hw::PhysicsWorld>(world);
    Make();
    SetWallet(1000, 10);
    inv->Buy(Slot(0));
    inv->LoadMyInventory();
    inv->HologramOffset = 0;
    inv->layermask = hw::LayerMask{1};
    for (float y : {-1.0f, 0.0f}) {
        hw::SceneObject* slab = world.CreateObject(y == 0 ? "Floor" : "Ground");
        slab->transform()->SetPosition({0, y, 3});
        auto* box = slab->AddComponent<hw::BoxCollider>();
        box->SetCenter({0, -0.1f, 0});
        box->SetSize({10, 0.2f, 10});
    }
    hw::SceneObject* eye = world.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<hw::Camera>();
    eye->transform()->SetPosition({0, 1.6f, 0});
    eye->transform()->LookAt({0, 0, 3});
    hud->crosshair->SetActive(true);
    hud->crosshair->transform()->SetPosition(
        {static_cast<float>(hw::Screen::width()) / 2, static_cast<float>(hw::Screen::height()) / 2, 0});
    Frames(1);
    Slot(0)->Interact();
    Frames(2);
    hw::SceneObject* hologram = inv->CreatedObject.Get();
    ASSERT_TRUE(hologram);
    EXPECT_NEAR(hologram->transform()->position().y, 0, 1e-4f);
    EXPECT_NEAR(hologram->transform()->position().z, 3, 0.05f);
}

// A zone tagged "Shop" is required, the player's collider is ignored, and any other contact
// blocks. The table blocks only while it touches, so the verdict turns good again after its exit.
TEST_F(InventoryTest, ADecorationIsGreenOnlyInsideAZoneTouchingNothingElse) {
    Make();
    hw::SceneObject* piece = world.Instantiate(*chair->gameObject());
    piece->SetActive(true);
    auto* placing = piece->GetComponent<ObjectPlacing>();
    auto tagged = [&](const char* name, const char* tag) {
        hw::SceneObject* o = world.CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<hw::BoxCollider>();
    };
    hw::Collider* zone = tagged("Zone", "Shop");
    hw::Collider* player = tagged("Hero", "Player");
    hw::Collider* table = tagged("Table", "Untagged");
    // `CanLocate` is read only after a quarter of a second, which gives the piece time to judge
    // its contacts again after each change.
    Seconds(0.25f);
    EXPECT_FALSE(placing->CanLocate) << "outside every zone";
    placing->OnTriggerEnter(zone);
    placing->OnTriggerEnter(player);
    Seconds(0.25f);
    EXPECT_TRUE(placing->CanLocate);
    placing->OnTriggerEnter(table);
    Seconds(0.25f);
    EXPECT_FALSE(placing->CanLocate);
    placing->OnTriggerExit(table);
    Seconds(0.25f);
    EXPECT_TRUE(placing->CanLocate);
}

// The hologram's tint must not outlive placing: a placed piece draws with the materials
// it came with (a glow of their own kept), as it does when rebuilt from its record.
TEST_F(InventoryTest, APlacedPieceDrawsWithTheMaterialsItCameWith) {
    Make();
    auto glowing = hw::Material::Create();
    glowing->SetColor("_EmissionColor", hw::Color(0.2f, 0.1f, 0, 1));
    glowing->EnableKeyword("_EMISSION");
    world.CreateObject("Leaves", chair->transform())->AddComponent<hw::MeshRenderer>();
    SetWallet(1000, 10);
    inv->Buy(Slot(0));
    inv->LoadMyInventory();
    Slot(0)->Interact();
    hw::SceneObject* piece = inv->CreatedObject.Get();
    ASSERT_TRUE(piece);
    // Set on the copy: a material made in code has no asset path for a copy to follow.
    auto* tinted = piece->GetComponentInChildren<hw::MeshRenderer>(true);
    tinted->SetSharedMaterials({glowing});
    Seconds(0.5f);
    ASSERT_TRUE(tinted->HasOwnMaterial(0)) << "the hologram is tinted in a copy";
    EXPECT_EQ(tinted->sharedMaterial()->GetColor("_RimColor").r, 1) << "a red glow";
    EXPECT_EQ(tinted->sharedMaterial()->GetColor("_EmissionColor"), hw::Color(0.2f, 0.1f, 0, 1))
        << "over the piece's own look";
    inv->ConfirmLocating();
    Frames(1);
    EXPECT_FALSE(tinted->HasOwnMaterial(0));
    EXPECT_EQ(tinted->sharedMaterial(), glowing);
    EXPECT_TRUE(glowing->IsKeywordEnabled("_EMISSION")) << "the asset itself is never touched";
}

TEST_F(InventoryTest, APosterIsGreenOnlyTouchingAWallItIsAimedAt) {
    Make();
    hw::SceneObject* piece = world.Instantiate(*poster->gameObject());
    piece->SetActive(true);
    auto* placing = piece->GetComponent<ObjectPlacing>();
    hw::SceneObject* wall = world.CreateObject("Wall");
    wall->SetTag("Wall");
    auto* wallCollider = wall->AddComponent<hw::BoxCollider>();
    placing->OnTriggerStay(wallCollider);
    Seconds(0.25f);
    EXPECT_TRUE(placing->CanLocate);
    placing->aimedAtWall = false;
    Seconds(0.25f);
    EXPECT_FALSE(placing->CanLocate) << "touching a wall while aimed at the floor";
    placing->aimedAtWall = true;
    placing->OnTriggerExit(wallCollider);
    Seconds(0.25f);
    EXPECT_FALSE(placing->CanLocate);
}

// Walls are unrotated boxes: a poster takes its facing from the face the ray meets, on
// each side of a wall, and lies flat on it.
TEST_F(InventoryTest, APosterHologramLiesFlatOnTheWallFaceItIsAimedAt) {
    world.AddSystem<hw::PhysicsWorld>(world);
    Make();
    SetWallet(1000, 10);
    inv->Buy(Slot(1));
    inv->Buy(Slot(1));
    inv->LoadMyInventory();
    inv->HologramOffset = 0;
    inv->layermask = hw::LayerMask{1};
    hw::SceneObject* wall = world.CreateObject("Wall");
    wall->SetTag("Wall");
    wall->transform()->SetLocalScale({0.2f, 3, 6});
    wall->AddComponent<hw::BoxCollider>();
    hw::SceneObject* eye = world.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<hw::Camera>();
    hud->crosshair->SetActive(true);
    hud->crosshair->transform()->SetPosition(
        {static_cast<float>(hw::Screen::width()) / 2, static_cast<float>(hw::Screen::height()) / 2, 0});
    struct Case {
        float eyeX;
        hw::Vector3 intoWall;  // the poster's forward once it lies flat
    };
    for (const Case& c : {Case{-2, {1, 0, 0}}, Case{2, {-1, 0, 0}}}) {
        SCOPED_TRACE(c.eyeX);
        eye->transform()->SetPosition({c.eyeX, 0, 0.5f});
        eye->transform()->LookAt({0, 0, 0.5f});
        Frames(1);
        Slot(1)->Interact();
        Frames(2);
        hw::SceneObject* hologram = inv->CreatedObject.Get();
        ASSERT_TRUE(hologram);
        hw::Vector3 forward = hologram->transform()->forward();
        EXPECT_NEAR(forward.x, c.intoWall.x, 1e-3f);
        EXPECT_NEAR(forward.z, 0, 1e-3f);
        EXPECT_NEAR(std::abs(hologram->transform()->position().x), 0.1f, 1e-3f) << "on the face";
        EXPECT_TRUE(hologram->GetComponent<ObjectPlacing>()->aimedAtWall);
        inv->CancelLocating();
        Frames(1);
    }
}

// Needs no HUD or manager, because the check is called on the class with a plain list. It returns
// an empty text for an acceptable catalogue and otherwise a message that quotes the offending
// name.
TEST(InventoryCatalogue, NamesThatWouldClashInTheSavedKeysAreRefused) {
    hw::World world;
    struct Case {
        std::vector<std::string> names;
        const char* fault;  // a part of the message, or "" when accepted
    } cases[] = {
        {{"Chair", "Poster"}, ""},
        {{"Lamp1"}, "'Lamp1' ends in a digit"},
        {{"Money"}, "'Money' is named like"},
        {{"Chair", "Chair"}, "'Chair' appears twice"},
    };
    for (const Case& c : cases) {
        std::vector<hw::Ref<PhysicalEquipmentDetails>> list;
        for (const std::string& n : c.names) {
            auto* d = world.CreateObject(n)->AddComponent<PhysicalEquipmentDetails>();
            d->Name = n;
            list.emplace_back(d);
        }
        std::string fault = InventoryManager::CatalogueFault(list);
        // Searching for an empty text succeeds in any string, so the accepted case has to compare
        // for equality or it would pass whatever the message said.
        if (std::string(c.fault).empty())
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

}  // namespace

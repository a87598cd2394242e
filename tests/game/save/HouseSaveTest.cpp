// The saved house on a small rig, launched again in a new world on the same saves: what
// changed comes back, only what changed is written, and damaged saved values leave the
// scene's own state rather than a broken one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/game/RegisterOnce.h"

#include "game/core/SaveKeys.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/ItemScript.h"
#include "game/save/HouseSave.h"

namespace {

namespace keys = game::SaveKeys;

// One launch of the game in miniature. Building it restores from PlayerPrefs and destroying it
// ends the launch, so two in a row show what the saves alone carry over.
struct House {
    // The world owns everything the pointers below refer to, so they are good only while this
    // House lives, and `key` only until its object is destroyed.
    std::unique_ptr<hw::World> world = std::make_unique<hw::World>();
    Hestrel::DoorScript* door = nullptr;
    Hestrel::ItemScript* key = nullptr;
    hw::SceneObject* mended = nullptr;
    Hestrel::BoxScript* box = nullptr;

    // One launch: the same scene each time, then its first frames.
    House() {
        // The parent is made on first use and shared after that, so "Items" holds three children.
        // Names and parents matter because the saves are keyed by path, such as "Items/Key".
        auto child = [this](const char* parent, const char* name) {
            hw::SceneObject* p = world->Find(parent);
            if (!p) p = world->CreateObject(parent);
            hw::SceneObject* o = world->CreateObject(name);
            o->transform()->SetParent(p->transform(), false);
            return o;
        };
        door = child("Doors", "Door")->AddComponent<Hestrel::DoorScript>();
        // The state set here is the one a launch counts as unchanged. A test has to move away from
        // it for anything to be written.
        door->isLocked = true;
        key = child("Items", "Key")->AddComponent<Hestrel::ItemScript>();
        key->itemType = Hestrel::ItemType::Key;
        mended = child("Items", "Mended");
        mended->SetActive(false);
        hw::SceneObject* crate = child("Items", "Box");
        crate->transform()->SetPosition({1, 0, 1});
        box = crate->AddComponent<Hestrel::BoxScript>();
        // Its fields set before it wakes, as a scene file sets them.
        hw::SceneObject* save = world->CreateObject("Save");
        save->SetActive(false);
        save->AddComponent<HouseSave>()->SwitchedObjects = {mended};
        save->SetActive(true);
        // The saved state is put back within these frames, so a test may check it as soon as the
        // constructor returns.
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0 / 60);
    }
};

class HouseSaveTest : public ::testing::Test {
protected:
    HouseSaveTest() {
        hwtest::RegisterAllTypesOnce();
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
    }
};

TEST_F(HouseSaveTest, WhatThePlayerChangedComesBackAndOnlyThatIsWritten) {
    const std::string locked = keys::HouseObject("Doors/Door", keys::Locked);
    const std::string open = keys::HouseObject("Doors/Door", keys::Open);
    {
        // The inner scope destroys this world before the second one is built, so nothing but the
        // saved values can reach it.
        House first;
        EXPECT_TRUE(hw::PlayerPrefs::Keys().empty()) << "an untouched house writes nothing";
        first.door->isLocked = false;
        first.door->isOpened = true;
        first.Frames(1);
        // The whole list is compared, so a key written for the untouched box or the hidden object
        // would fail here too.
        EXPECT_EQ(hw::PlayerPrefs::Keys(), (std::vector<std::string>{locked, open}));

        // The mark is set before the object is destroyed, since afterwards there is no script left
        // to carry it.
        first.key->usedUp = true;
        first.world->Destroy(first.key->gameObject());
        first.mended->SetActive(true);
        first.box->transform()->SetPosition({3, 0, -2});
        first.Frames(2);
    }
    House again;
    EXPECT_FALSE(again.door->isLocked);
    EXPECT_TRUE(again.door->isOpened);
    // The constructor makes the key again on each launch, so its absence means that the restore
    // removed it.
    EXPECT_EQ(again.world->Find("Items/Key"), nullptr) << "a key taken stays taken";
    EXPECT_TRUE(again.mended->activeSelf());
    const hw::Vector3 at = again.box->transform()->position();
    EXPECT_NEAR(at.x, 3, 1e-4);
    EXPECT_NEAR(at.z, -2, 1e-4);
    EXPECT_EQ(hw::PlayerPrefs::GetInt(keys::HouseObject("Items/Key", keys::Gone)), 1);
}

TEST_F(HouseSaveTest, DamagedSavedValuesLeaveTheScenesOwnState) {
    const float inf = std::numeric_limits<float>::infinity();
    // Only the first of the six pose values is bad. The box must still keep its whole pose, with x
    // at 1 and not at a saved 0, so one bad value rules out all six.
    const float values[] = {inf, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) hw::PlayerPrefs::SetFloat(keys::HouseObject("Items/Box", keys::PoseSuffixes[i]), values[i]);
    hw::PlayerPrefs::SetString(keys::HouseObject("Doors/Door", keys::Open), "yes");  // the wrong kind
    hw::PlayerPrefs::SetInt(keys::HouseObject("Items/Mended", keys::Active), 7);     // read as shown
    // The count claims 2147483647 deliveries while a template is given for the first one only. The
    // launch below must still come to an end.
    hw::PlayerPrefs::SetInt(keys::Deliveries, std::numeric_limits<int>::max());
    hw::PlayerPrefs::SetString(keys::Delivery(0, keys::Template), "../../etc/passwd");

    // The damaged values have to be in place before this line, because the constructor already
    // reads them.
    House house;
    const hw::Vector3 at = house.box->transform()->position();
    EXPECT_TRUE(std::isfinite(at.x));
    EXPECT_NEAR(at.x, 1, 1e-4) << "a pose that is no place is not used";
    EXPECT_FALSE(house.door->isOpened);
    // Nothing was saved for the lock, so it keeps the scene's value even though the door's other
    // entry is damaged.
    EXPECT_TRUE(house.door->isLocked);
    EXPECT_TRUE(house.mended->activeSelf());
}

}  // namespace

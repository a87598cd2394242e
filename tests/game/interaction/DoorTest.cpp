// Hinged doors (throttle, partner leaf, keys), the automatic door, drawers, cabinets, boxes and bins.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioLog.h"
#include "tests/game/hud/HudRig.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include "game/interaction/BinScript.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorController.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/ItemScript.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"

namespace {

using Hestrel::DoorScript;

class DoorTest : public hwtest::PhysicsTest {
protected:
    void SetUp() override {
        hw::AudioLog::Clear();
        world.AddSystem<hw::AnimationSystem>();
        rig = std::make_unique<hudtest::HudRig>(world);
        rig->audio->Door_Wooden_Open = hudtest::Clip("door_open");
        rig->audio->Door_Close = hudtest::Clip("door_close");
        rig->audio->Door_TryOpen = hudtest::Clip("door_try");
        rig->audio->Door_UnLock = hudtest::Clip("door_unlock");
        hw::SceneObject* heroObject = world.CreateObject("Hero");
        heroObject->SetActive(false);
        hero = heroObject->AddComponent<Hestrel::HeroPlayerScript>();
        Hestrel::HeroPlayerScript::Instance = hero;
        Steps(1);
    }
    DoorScript* Door(const std::string& name, hw::Vector3 at, bool locked = false, int key = 0) {
        hw::BoxCollider* box = Box(name, at, {1, 2, 0.1f});
        auto* anim = box->gameObject()->AddComponent<hw::Animation>();
        anim->playAutomatically = false;
        anim->clips = {hudtest::AnimClip("Custom_Animation_DoorRight_Open")};
        auto* door = box->gameObject()->AddComponent<DoorScript>();
        door->isLocked = locked;
        door->KeyID_ToOpen = key;
        door->giveLockMessage = true;
        return door;
    }
    // An automatic door on a 2 x 2 x 2 trigger at the origin; its animator's state says
    // "Shut" or "Opened". A trigger fired in the state it leads to is used up there.
    DoorController* AutomaticDoor(hw::Animator*& animator) {
        std::string error;
        auto machine = hw::AnimatorController::FromJson(R"({
          "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"}],
          "states": [{"name": "Shut"}, {"name": "Opened"}],
          "defaultState": "Shut",
          "transitions": [
            {"from": "Any State", "to": "Opened", "duration": 0, "canTransitionToSelf": true,
             "conditions": [{"parameter": "Open", "mode": "If"}]},
            {"from": "Any State", "to": "Shut", "duration": 0, "canTransitionToSelf": true,
             "conditions": [{"parameter": "Close", "mode": "If"}]}]})",
                                                        error);
        EXPECT_TRUE(machine) << error;
        world.BeginConstruction();
        hw::BoxCollider* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
        animator = volume->gameObject()->AddComponent<hw::Animator>();
        animator->controller = hw::AssetRef<hw::AnimatorController>("door.json", machine);
        auto* door = volume->gameObject()->AddComponent<DoorController>();
        door->doorAnimator = animator;
        world.EndConstruction();
        return door;
    }
    // Game time starts at 0 and the throttle needs more than 1 s since the last try.
    void Settle() { Seconds(1.2); }
    static int Played(const std::string& clip) { return hw::AudioLog::Count(clip); }

    std::unique_ptr<hudtest::HudRig> rig;
    Hestrel::HeroPlayerScript* hero = nullptr;
};

TEST_F(DoorTest, ASecondTryWithinOneSecondIsIgnoredAndLaterTogglesBack) {
    DoorScript* door = Door("Door", {0, 0, 0});
    Settle();
    door->TryToOpen();
    EXPECT_TRUE(door->isOpened);
    auto* state = door->gameObject()->GetComponent<hw::Animation>()->GetState(
        "Custom_Animation_DoorRight_Open");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->speed, 1);
    Seconds(0.6);
    door->TryToOpen();
    EXPECT_TRUE(door->isOpened) << "ignored within 1 s";
    Seconds(0.5);
    door->TryToOpen();
    EXPECT_FALSE(door->isOpened);
    EXPECT_FLOAT_EQ(state->speed, -1) << "the clip runs backwards";
    EXPECT_EQ(Played("door_open"), 1);
    EXPECT_EQ(Played("door_close"), 1);
}

TEST_F(DoorTest, ADoubleDoorOpensBothLeavesOnceWithTheKeyHalfASecondAfterTheUnlock) {
    DoorScript* left = Door("Left", {0, 0, 0}, true, 7);
    DoorScript* right = Door("Right", {1.5f, 0, 0}, true, 8);
    DoorScript* far = Door("Far", {20, 0, 0});
    Settle();
    left->TryToOpen();
    EXPECT_EQ(Played("door_try"), 1);
    EXPECT_EQ(rig->bannerText->text, "It is locked. Need the right Key!");
    EXPECT_TRUE(left->isLocked);

    hero->Keys_Grabbed.push_back(7);
    Seconds(1.1);
    left->TryToOpen();
    EXPECT_EQ(Played("door_unlock"), 1) << "at once";
    EXPECT_FALSE(right->isLocked) << "partner unlocked whatever its key";
    EXPECT_FALSE(left->isOpened);
    Seconds(0.4);
    EXPECT_FALSE(left->isOpened);
    Seconds(0.2);
    EXPECT_TRUE(left->isOpened);
    EXPECT_TRUE(right->isOpened);
    EXPECT_EQ(Played("door_open"), 2) << "each leaf once";
    EXPECT_FALSE(far->isOpened) << "beyond 7 units";
    EXPECT_EQ(hero->Keys_Grabbed.size(), 1u) << "keys are kept";
}

TEST_F(DoorTest, TheAutomaticDoorClosesHalfASecondAfterTheLastPlayerColliderLeaves) {
    hw::Animator* animator = nullptr;
    DoorController* door = AutomaticDoor(animator);
    auto player = [&](const char* name, const char* tag) {
        hw::BoxCollider* c = Box(name, {10, 0, 0}, {0.2f, 0.2f, 0.2f});
        c->gameObject()->SetTag(tag);
        return c;
    };
    hw::BoxCollider* a = player("A", "Player");
    hw::BoxCollider* b = player("B", "Player");
    hw::BoxCollider* stray = player("Stray", "Untagged");
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo().name; };
    Seconds(0.1);
    ASSERT_EQ(state(), "Shut");

    door->OnTriggerEnter(stray);
    Seconds(0.1);
    EXPECT_EQ(state(), "Shut") << "other tags are ignored";
    door->OnTriggerEnter(a);
    door->OnTriggerEnter(b);
    Seconds(0.1);
    EXPECT_EQ(state(), "Opened");
    door->OnTriggerExit(a);
    Seconds(0.7);
    EXPECT_EQ(state(), "Opened") << "one player collider still inside";
    door->OnTriggerExit(b);
    Seconds(0.3);
    door->OnTriggerEnter(a);
    Seconds(1);
    EXPECT_EQ(state(), "Opened") << "reentering cancels the close";
    door->OnTriggerExit(a);
    Seconds(0.4);
    EXPECT_EQ(state(), "Opened");
    Seconds(0.2);
    EXPECT_EQ(state(), "Shut") << "closed 0.5 s after the last leaves";
}

// Dropping a box switches the player's colliders off for 0.2 s: inside the trigger they
// report no leave, and enter afresh when they come back on.
TEST_F(DoorTest, TheAutomaticDoorCountsAColliderOnceAndLetsGoOfOnesSwitchedOffOrGone) {
    hw::Animator* animator = nullptr;
    DoorController* door = AutomaticDoor(animator);
    hw::BoxCollider* body = Box("Body", {10, 0, 0}, {0.2f, 0.2f, 0.2f});
    hw::BoxCollider* capsule = Box("Capsule", {10, 0, 0}, {0.2f, 0.2f, 0.2f});
    body->gameObject()->SetTag("Player");
    capsule->gameObject()->SetTag("Player");
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo().name; };
    Seconds(0.1);

    door->OnTriggerEnter(body);
    door->OnTriggerEnter(capsule);
    Seconds(0.1);
    ASSERT_EQ(state(), "Opened");
    body->SetEnabled(false);
    capsule->SetEnabled(false);
    Seconds(0.2);
    body->SetEnabled(true);
    capsule->SetEnabled(true);
    door->OnTriggerEnter(body);
    door->OnTriggerEnter(capsule);
    Seconds(0.6);
    EXPECT_EQ(state(), "Opened") << "back on within the half second: the close is called off";
    door->OnTriggerExit(body);
    door->OnTriggerExit(capsule);
    Seconds(0.6);
    EXPECT_EQ(state(), "Shut") << "each collider counted once, so leaving closes the door";

    door->OnTriggerEnter(body);
    Seconds(0.1);
    ASSERT_EQ(state(), "Opened");
    world.Destroy(body->gameObject());
    Seconds(0.6);
    EXPECT_EQ(state(), "Shut") << "a collider gone from inside no longer holds the door";
}

struct DrawerRig {
    Hestrel::DrawerScript* drawer;
    hw::BoxCollider* item;
    hw::Animation* clips;
};

class DrawerTest : public DoorTest {
protected:
    DrawerRig Drawer(bool locked, int key) {
        hw::SceneObject* o = Object("Drawer", {0, 0, 0});
        auto* clips = o->AddComponent<hw::Animation>();
        clips->playAutomatically = false;
        clips->clips = {hudtest::AnimClip("DrawerOpen"), hudtest::AnimClip("DrawerClose")};
        hw::BoxCollider* item = Box("Watch", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
        auto* drawer = o->AddComponent<Hestrel::DrawerScript>();
        drawer->isLocked = locked;
        drawer->KeyID_ToOpen = key;
        drawer->itemInDrawer = item->gameObject();
        Steps(1);
        return {drawer, item, clips};
    }
};

TEST_F(DrawerTest, ClosesAtOnceReopensAfterOneSecondAndReleasesItsItemAfterOne) {
    DrawerRig d = Drawer(false, 0);
    EXPECT_FALSE(d.item->enabled()) << "out of reach while closed";
    Settle();
    d.drawer->Interact();
    EXPECT_TRUE(d.drawer->isOpened);
    EXPECT_TRUE(d.clips->IsPlaying("DrawerOpen"));
    Seconds(0.5);
    EXPECT_FALSE(d.item->enabled());
    d.drawer->Interact();
    EXPECT_FALSE(d.drawer->isOpened) << "closing has no throttle";
    d.drawer->Interact();
    EXPECT_FALSE(d.drawer->isOpened) << "reopening waits for 1 s after the last opening";
    Seconds(0.6);
    EXPECT_TRUE(d.item->enabled()) << "reachable 1 s after opening, closed or not";
    d.drawer->Interact();
    EXPECT_TRUE(d.drawer->isOpened);
}

TEST_F(DrawerTest, ALockedDrawerOpensWithItsKeyPickedUpOrInHandAndRefusesWithout) {
    struct Case {
        const char* name;
        int keyInList;  // -1 for none
        int keyInHand;  // -1 for none
        bool opens;
    };
    for (const Case& c : {Case{"no key", -1, -1, false}, Case{"other key", 4, 5, false},
                          Case{"its key picked up", 3, -1, true}, Case{"its key in hand", -1, 3, true}}) {
        SCOPED_TRACE(c.name);
        hw::AudioLog::Clear();
        hero->Keys_Grabbed.clear();
        if (c.keyInList >= 0) hero->Keys_Grabbed.push_back(c.keyInList);
        hero->currentKeyIdinHands = c.keyInHand;
        DrawerRig d = Drawer(true, 3);
        Settle();
        d.drawer->Interact();
        EXPECT_EQ(d.drawer->isOpened, c.opens);
        EXPECT_EQ(d.drawer->isLocked, !c.opens);
        EXPECT_EQ(Played("door_unlock"), c.opens ? 1 : 0);
        EXPECT_EQ(Played("door_try"), c.opens ? 0 : 1);
        if (!c.opens) {
            EXPECT_EQ(rig->info->text, "Locked! Find the key.");
        }
        world.Destroy(d.drawer->gameObject());
        world.Destroy(d.item->gameObject());
    }
}

TEST_F(DrawerTest, ACabinetOpensOnceAndIsNoLongerATarget) {
    hw::SceneObject* o = Object("Cabinet", {0, 0, 0});
    auto* clips = o->AddComponent<hw::Animation>();
    clips->playAutomatically = false;
    clips->clips = {hudtest::AnimClip("Open")};
    auto* target = o->AddComponent<hw::SphereCollider>();
    hw::BoxCollider* item = Box("Cup", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    rig->audio->Audio_Cabinet_Open = hudtest::Clip("cabinet_open");
    auto* cabinet = o->AddComponent<Hestrel::CabinetScript>();
    cabinet->itemInCabinet = item->gameObject();
    Steps(1);
    EXPECT_FALSE(item->enabled());
    cabinet->Open();
    cabinet->Open();
    EXPECT_EQ(Played("cabinet_open"), 1);
    EXPECT_FALSE(target->enabled());
    Seconds(1.1);
    EXPECT_TRUE(item->enabled());
}

TEST_F(DrawerTest, ACarriedBoxWithoutAPoseShrinksAndADroppedOneFallsForwardAtItsOwnScale) {
    Hestrel::CameraScript::Instance = rig->look;
    rig->look->transform()->SetPosition({0, 5, 0});
    hw::BoxCollider* shape = Box("Crate", {0, 5, 2}, {0.5f, 0.5f, 0.5f});
    shape->transform()->SetLocalScale({2, 2, 2});
    auto* body = shape->gameObject()->AddComponent<hw::Rigidbody>();
    auto* box = shape->gameObject()->AddComponent<Hestrel::BoxScript>();
    Steps(1);
    box->Interact();
    EXPECT_TRUE(box->isHolding);
    EXPECT_TRUE(hero->isHoldingBox);
    EXPECT_EQ(box->transform()->parent(), rig->look->transform());
    EXPECT_EQ(box->transform()->localScale(), hw::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(shape->enabled());
    Steps(20);
    EXPECT_NEAR(box->transform()->position().z, 2, 1e-4) << "hangs where it was picked up";

    box->Interact();
    EXPECT_FALSE(box->isHolding);
    EXPECT_FALSE(hero->isHoldingBox);
    EXPECT_EQ(box->transform()->parent(), nullptr);
    EXPECT_EQ(box->transform()->localScale(), hw::Vector3(2, 2, 2));
    // Let go a step ahead of the eyes where the hands hold it, whatever the look's pitch.
    EXPECT_NEAR(box->transform()->position().z, 1, 1e-4) << "one unit ahead of the eyes";
    EXPECT_NEAR(box->transform()->position().y, 4.65f, 1e-4) << "below the eyes";
    EXPECT_TRUE(shape->enabled());
    Steps(10);
    EXPECT_LT(box->transform()->position().y, 4.65f) << "falls";
    EXPECT_GT(box->transform()->position().z, 1) << "pushed forward";
}

// Dropped facing a wall closer than a step, looking down: let go short of the wall, it
// never starts in it or beyond it, and the push does not carry it through.
TEST_F(DrawerTest, ABoxDroppedFacingAWallIsLetGoShortOfIt) {
    Hestrel::CameraScript::Instance = rig->look;
    rig->look->transform()->SetPosition({0, 5, 0});
    rig->look->transform()->SetRotation(hw::Quaternion::Euler(55, 0, 0));
    Box("Wall", {0, 4.5, 0.8f}, {4, 4, 0.2f});
    hw::BoxCollider* shape = Box("Crate", {2, 5, -1}, {0.5f, 0.5f, 0.5f});
    shape->transform()->SetLocalScale({2, 2, 2});
    shape->gameObject()->AddComponent<hw::Rigidbody>();
    auto* box = shape->gameObject()->AddComponent<Hestrel::BoxScript>();
    Steps(1);
    box->Interact();
    Steps(2);
    box->Interact();
    const float wallFace = 0.7f, half = 0.5f;
    EXPECT_LE(box->transform()->position().z + half, wallFace + 1e-3f);
    EXPECT_GT(box->transform()->position().y, 4) << "not sent down by the look";
    Steps(60);
    EXPECT_LE(box->transform()->position().z + half, wallFace + 0.02f) << "still this side";
}

TEST_F(DrawerTest, ABoxDestroyedInTheHandsLetsThemTakeAnother) {
    Hestrel::CameraScript::Instance = rig->look;
    auto box = [&](const char* name) {
        hw::BoxCollider* shape = Box(name, {0, 5, 2}, {0.5f, 0.5f, 0.5f});
        shape->gameObject()->AddComponent<hw::Rigidbody>();
        return shape->gameObject()->AddComponent<Hestrel::BoxScript>();
    };
    Hestrel::BoxScript* first = box("First");
    Hestrel::BoxScript* second = box("Second");
    Steps(1);
    first->Interact();
    ASSERT_TRUE(hero->isHoldingBox);
    world.Destroy(first->gameObject());
    Steps(1);
    EXPECT_FALSE(hero->isHoldingBox);
    second->Interact();
    EXPECT_TRUE(second->isHolding);
}

TEST_F(DrawerTest, BinsShowTwoStagesPerNameAndSwallowOtherBoxesWithout) {
    hw::SceneObject* binObject = Object("Bin", {0, 0, 0});
    auto* binItem = binObject->AddComponent<Hestrel::ItemScript>();
    binItem->itemType = Hestrel::ItemType::Bin;
    auto* bin = binObject->AddComponent<Hestrel::BinScript>();
    for (const char* name : {"Box1", "Box2", "Bag1", "Bag2"}) {
        hw::SceneObject* stage = Object(name, {0, 0, 0});
        stage->SetActive(false);
        (name[1] == 'o' ? bin->Boxes : bin->trashBags).push_back(stage);
    }
    auto drop = [&](const std::string& name) {
        hw::BoxCollider* shape = Box(name, {0, 3, 0}, {0.3f, 0.3f, 0.3f});
        shape->gameObject()->SetTag("Item");
        shape->gameObject()->AddComponent<hw::Rigidbody>();
        auto* item = shape->gameObject()->AddComponent<Hestrel::ItemScript>();
        item->itemType = Hestrel::ItemType::Box;
        item->Name = name;
        shape->gameObject()->AddComponent<Hestrel::BoxScript>();
        Steps(1);
        hw::Ref<hw::SceneObject> alive = shape->gameObject();
        binItem->OnTriggerEnter(shape);
        Steps(1);
        EXPECT_FALSE(alive) << name << " destroyed";
    };
    auto shown = [](const hw::Ref<hw::SceneObject>& o) { return o->activeSelf(); };
    drop("Box");
    EXPECT_TRUE(shown(bin->Boxes[0]));
    EXPECT_FALSE(shown(bin->Boxes[1]));
    drop("Box");
    drop("Box");
    EXPECT_TRUE(shown(bin->Boxes[1]));
    EXPECT_FALSE(shown(bin->trashBags[0]));
    drop("Vase");
    EXPECT_FALSE(shown(bin->trashBags[0])) << "no stage for other names";
    drop("Plastic Barrel Trash");
    EXPECT_TRUE(shown(bin->trashBags[0]));
}

}  // namespace

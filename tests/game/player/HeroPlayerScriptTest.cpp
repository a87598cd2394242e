// The hero's loop as a player meets it: what the crosshair focuses and for how long, the
// press-and-hold steps, and the vitals.

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/interaction/DrawerScript.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/ItemToMaintainScript.h"
#include "game/store/InteractableItem.h"
#include "tests/game/player/PlayerRig.h"

namespace {

class HeroPlayerScriptTest : public playertest::RigTest {
protected:
    // The order matters: the floor and the rig stand first, then the crosshair is handed to the
    // canvas slot the rig has already filled, and only then do frames run. InteractingKey is set
    // to E here because the tests send "E" by name.
    void SetUp() override {
        Floor();
        Rig({0, 0, 0}, true);
        hw::SceneObject* crosshair = world.CreateObject("Crosshair");
        crosshair->transform()->SetPosition({640, 360, 0});  // the middle of the headless screen
        Hestrel::GameCanvas::Instance->Crosshair = crosshair;
        Hestrel::AdvancedGameManager::Instance->InteractingKey = hw::KeyCode::E;
        Frames(60);  // past the first half second, which the shared debounce refuses
    }

    // A small item in front of the eye (1.6 up), its near face `distance` away.
    Hestrel::ItemScript* Item(float distance, const std::string& tag = "Item") {
        // The box is 0.2 deep, so its centre lies 0.1 behind the near face: for a distance of 3.9
        // the centre is at 4.0 and the ray meets the face at 3.9.
        hw::BoxCollider* box = Box("Item", {0, 1.6f, distance + 0.1f}, {0.2f, 0.2f, 0.2f});
        box->gameObject()->SetTag(tag);
        auto* item = box->gameObject()->AddComponent<Hestrel::ItemScript>();
        // None is only the starting type. A test that needs a box, a drawer or a maintained item
        // sets it afterwards, before the frames in which the hero acts on it.
        item->itemType = Hestrel::ItemType::None;
        return item;
    }
    // The yaw is assigned, not added, so Look(0) faces the item again whatever came before. Ninety
    // frames give the turn and the new focus a second and a half to settle.
    void Look(float yaw) {
        look->h = yaw;
        Frames(90);
    }
};

TEST_F(HeroPlayerScriptTest, FocusReachesFourUnitsAndNoFarther) {
    // The first two rows differ only in distance and the last two only in tag, so a failing row
    // tells which of the two conditions broke.
    const struct {
        float distance;
        const char* tag;
        bool focused;
    } table[] = {{3.9f, "Item", true}, {4.1f, "Item", false}, {2, "Character", true}, {2, "Untagged", false}};
    for (const auto& row : table) {
        Hestrel::ItemScript* item = Item(row.distance, row.tag);
        Frames(2);
        EXPECT_EQ(hero->InteractableObject.Get() == item, row.focused) << row.distance << " " << row.tag;
        // The old item has to go before the next row, since one left at 3.9 would stand in front
        // of the one at 4.1 and take the ray.
        hw::Destroy(item->gameObject());
        Frames(2);
        EXPECT_FALSE(hero->InteractableObject) << "a destroyed item leaves the focus";
    }
}

TEST_F(HeroPlayerScriptTest, FocusFollowsTheCrosshairOffTheItemOntoAWallOrIntoEmptySpace) {
    Hestrel::ItemScript* item = Item(2);
    // The wall's near face is at 2.4, behind the item, which ends at 2.2. At a yaw of 20 the ray
    // is about 0.73 to the side when it is 2 ahead, well past the item's half width of 0.1, and
    // meets the wall about 2.55 away. That is within reach, so the focus is lost to an untagged
    // hit and not to distance.
    Box("Wall", {0, 1.6f, 2.5f}, {10, 4, 0.2f});
    Frames(2);
    ASSERT_EQ(hero->InteractableObject.Get(), item);
    Look(20);  // at the wall beside it
    EXPECT_FALSE(hero->InteractableObject) << "E must not reach an item the crosshair left";
    Look(0);
    EXPECT_EQ(hero->InteractableObject.Get(), item);
    // The item and the wall are both ahead, so this turn tests the other way to lose focus: a ray
    // that hits nothing at all.
    Look(-150);  // nothing within reach
    EXPECT_FALSE(hero->InteractableObject);
}

TEST_F(HeroPlayerScriptTest, TapTargetLightsUpInFocusAndGoesDarkAfter) {
    Hestrel::ItemScript* item = Item(2);
    Frames(2);
    ASSERT_EQ(hero->InteractableObject.Get(), item);
    // The near face is at 0.85 and the far one at 1.15, so this box hides the item at 2 from the
    // ray.
    hw::BoxCollider* box = Box("Trash", {0, 1.6f, 1}, {0.3f, 0.3f, 0.3f});  // in front of the item
    box->gameObject()->SetTag("Item");  // an item without an item component
    auto* tappable = box->gameObject()->AddComponent<InteractableItem>();
    auto* outline = box->gameObject()->AddComponent<hw::OutlineHighlight>();
    // The outline starts dark, so finding it lit two frames later shows that the focus switched it
    // on.
    outline->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(tappable->CanInteract);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(GameManager::Instance->TempGo.Get(), box->gameObject());
    EXPECT_EQ(hero->InteractableObject.Get(), item) << "the focus is left as it was";
    // One turn has to clear two things: the tap target's light and the item that was still in
    // focus from before the box appeared.
    Look(180);
    EXPECT_FALSE(tappable->CanInteract);
    EXPECT_FALSE(outline->enabled());
    EXPECT_FALSE(hero->InteractableObject);
}

TEST_F(HeroPlayerScriptTest, ACarriedBoxStaysInFocusAndTheKeyActsOnIt) {
    Hestrel::ItemScript* item = Item(2);
    item->itemType = Hestrel::ItemType::Box;
    Frames(2);
    // The flag is set only after the item has gained the focus, because carrying keeps the focus
    // that is there. Without it, the half turn below would empty the focus as it does in the other
    // tests.
    hero->isHoldingBox = true;
    Look(180);
    EXPECT_EQ(hero->InteractableObject.Get(), item);
    // Press and release each get a frame of their own, since the hero acts on the release and has
    // to see both.
    Keys().KeyDown("E");
    Frames(1);
    Keys().KeyUp("E");
    Frames(1);
    // The time is 0 until something is dispatched, which is also how the wrong-hand test shows
    // that nothing was.
    EXPECT_GT(hero->LastInteractedTime, 0) << "the release dispatched";
}

TEST_F(HeroPlayerScriptTest, DisabledItemIsNotFocused) {
    Hestrel::ItemScript* item = Item(2);
    // Only the script is switched off. The collider and the "Item" tag remain, so the ray still
    // hits something that would pass by its tag alone.
    item->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(hero->InteractableObject);
}

TEST_F(HeroPlayerScriptTest, ALockedDrawersRefusalStaysOnThePromptWhileItKeepsTheFocus) {
    hw::SceneObject* promptBox = world.CreateObject("InfoBox");
    auto* info = world.CreateObject("Text_Info")->AddComponent<hw::Text>();
    // The text hangs under its own box so that the test can check at the end that the box is shown
    // again along with the prompt.
    info->transform()->SetParent(promptBox->transform(), false);
    Hestrel::GameCanvas::Instance->Text_Info = info;
    Hestrel::ItemScript* item = Item(2);
    item->itemType = Hestrel::ItemType::Drawer;
    item->interactionType = Hestrel::InteractionType::Open;
    item->gameObject()->AddComponent<hw::Animation>();
    auto* drawer = item->gameObject()->AddComponent<Hestrel::DrawerScript>();
    drawer->isLocked = true;
    // The test gives the inventory no key, so opening has to be refused.
    drawer->KeyID_ToOpen = 3;
    Frames(2);
    ASSERT_EQ(info->text, "Tap to Open");
    Keys().KeyDown("E");
    Frames(1);
    Keys().KeyUp("E");
    // Half a second passes with the drawer still in focus. A prompt rewritten on each frame would
    // have gone back to "Tap to Open" by now.
    Frames(30);
    EXPECT_TRUE(drawer->isLocked);
    EXPECT_EQ(info->text, "Locked! Find the key.");
    Look(-150);  // nothing within reach empties the prompt
    EXPECT_EQ(info->text, "");
    // Gaining the focus anew builds the prompt from the item again, so the old refusal does not
    // return.
    Look(0);
    EXPECT_EQ(info->text, "Tap to Open");
    EXPECT_TRUE(promptBox->activeSelf());
}

TEST_F(HeroPlayerScriptTest, PressAndHoldTakesItsStepsThenDispatches) {
    Hestrel::ItemScript* item = Item(2);
    item->itemType = Hestrel::ItemType::ItemToMaintain;
    item->interactionType = Hestrel::InteractionType::Clean;
    // The duration is a count of steps: with 4, each step takes 1/4 off the ring, so it reads
    // 0.75, 0.5, 0.25 and then the item is done.
    item->gameObject()->AddComponent<Hestrel::ItemToMaintainScript>()->durationForMaintain = 4;
    hw::SceneObject* ringObject = world.CreateObject("Ring");
    // The ring starts hidden, so the check after the first frame shows that the first step brings
    // it up.
    ringObject->SetActive(false);
    auto* ring = ringObject->AddComponent<hw::Image>();
    item->imageToFill = ring;
    // The item removes itself when it is done, which would leave a plain pointer dangling. The Ref
    // turns false instead and can be tested at any time.
    hw::Ref<hw::SceneObject> itemObject = item->gameObject();
    Frames(2);

    Keys().KeyDown("E");
    Frames(1);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.75f);
    EXPECT_TRUE(ringObject->activeSelf());
    EXPECT_TRUE(hero->isHeroBusy);
    // Fifteen frames have been held by now. The 14 since the first step make 0.233 s, so the
    // second is not yet due.
    Frames(14);  // under 0.25 s after the first step
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.75f);
    // This makes 46 held frames: 1 - 3 × 0.25 leaves 0.25, and the fourth step falls within the 16
    // frames that follow.
    Frames(31);  // three steps in all
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.25f);
    EXPECT_TRUE(itemObject);
    Frames(16);
    EXPECT_FALSE(itemObject) << "the fourth step dispatches, and the item removes itself";
    Keys().KeyUp("E");
}

TEST_F(HeroPlayerScriptTest, EachPressAndHoldItemTakesItsOwnStepsOnTheSharedRing) {
    hw::SceneObject* ringObject = world.CreateObject("Ring");
    auto* ring = ringObject->AddComponent<hw::Image>();
    // Every item made here fills the same ring, so progress kept in the ring or in the hero could
    // leak from one item to the next.
    auto maintenance = [&](Hestrel::ItemScript* item) {
        item->itemType = Hestrel::ItemType::ItemToMaintain;
        item->interactionType = Hestrel::InteractionType::Clean;
        item->gameObject()->AddComponent<Hestrel::ItemToMaintainScript>()->durationForMaintain = 4;
        item->imageToFill = ring;
        return item;
    };
    hw::Ref<hw::SceneObject> first = maintenance(Item(2))->gameObject();
    Frames(2);
    Keys().KeyDown("E");
    Frames(70);  // four steps, then held on past the end
    Keys().KeyUp("E");
    Frames(1);
    ASSERT_FALSE(first);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1) << "the finished item leaves the ring full";
    EXPECT_FALSE(ringObject->activeSelf());

    hw::Ref<hw::SceneObject> second = maintenance(Item(2))->gameObject();
    Frames(2);
    Keys().KeyDown("E");
    // Two of four steps leave the ring at 0.5. Letting go does not refill it, as the check after
    // the release shows.
    Frames(31);  // two steps
    Keys().KeyUp("E");
    Frames(1);
    EXPECT_TRUE(second) << "the next item needs its own four steps";
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.5f);

    // The near face is at x = 2, straight ahead after a quarter turn. The second item stays where
    // it is, so the focus passes from one half-done item to a fresh one.
    hw::BoxCollider* side = Box("Item", {2.1f, 1.6f, 0}, {0.2f, 0.2f, 0.2f});
    side->gameObject()->SetTag("Item");
    Hestrel::ItemScript* third = maintenance(side->gameObject()->AddComponent<Hestrel::ItemScript>());
    Look(90);
    ASSERT_EQ(hero->InteractableObject.Get(), third);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1) << "half done on one item counts nothing on another";
}

TEST_F(HeroPlayerScriptTest, MisbuiltPressAndHoldItemsNeitherCrashNorHang) {
    // Without the maintain component the duration of 4 is never used, and the item must stay.
    // Durations of 0 and -2 leave no step to wait for, so those items must finish within the three
    // held frames.
    const struct {
        bool maintain;
        float duration;
        bool dispatched;
    } table[] = {{false, 4, false}, {true, 0, true}, {true, -2, true}};
    for (const auto& row : table) {
        Hestrel::ItemScript* item = Item(2);
        item->itemType = Hestrel::ItemType::ItemToMaintain;
        item->interactionType = Hestrel::InteractionType::Build;
        if (row.maintain)
            item->gameObject()->AddComponent<Hestrel::ItemToMaintainScript>()->durationForMaintain = row.duration;
        item->imageToFill = world.CreateObject("Ring")->AddComponent<hw::Image>();
        hw::Ref<hw::SceneObject> itemObject = item->gameObject();
        // Forty frames are 0.67 s, longer than the half second of the debounce, so the previous
        // row's key press cannot swallow this one.
        Frames(40);
        // The capture starts after the idle frames and so counts only what the key press logs: one
        // error for the missing component, not one for each held frame.
        hw::LogCapture log;
        Keys().KeyDown("E");
        Frames(3);
        Keys().KeyUp("E");
        Frames(1);
        EXPECT_EQ(!itemObject, row.dispatched) << row.maintain << " " << row.duration;
        EXPECT_EQ(log.Count(hw::LogLevel::Error), row.maintain ? 0u : 1u);
        // An item that was not dispatched would share its place with the next row's item and could
        // take the focus from it.
        if (itemObject) hw::Destroy(itemObject.Get());
        Frames(1);
    }
}

TEST_F(HeroPlayerScriptTest, WrongHandNeitherStepsNorDispatches) {
    Hestrel::ItemScript* item = Item(2);
    item->itemType = Hestrel::ItemType::ItemToMaintain;
    item->interactionType = Hestrel::InteractionType::Clean;
    item->NeededHandType = Hestrel::Hand_Type::Clean;
    // With a duration of 1 the first step would already empty the ring and dispatch, so a full
    // ring after half a second means that not even one step was taken.
    item->gameObject()->AddComponent<Hestrel::ItemToMaintainScript>()->durationForMaintain = 1;
    auto* ring = world.CreateObject("Ring")->AddComponent<hw::Image>();
    item->imageToFill = ring;
    Frames(2);
    Keys().KeyDown("E");
    Frames(30);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
    EXPECT_EQ(hero->LastInteractedTime, 0);
}

TEST_F(HeroPlayerScriptTest, DamageClampsAtZeroAndEndsThePlay) {
    // The rows act on the same hero and add up: 100 - 30 = 70, then 70 - 500 stops at 0, and a
    // further hit of 5 leaves it at 0.
    const struct {
        int damage;
        float health;
        bool moving;
    } table[] = {{30, 70, true}, {500, 0, false}, {5, 0, false}};
    for (const auto& row : table) {
        hero->GetDamage(row.damage);
        EXPECT_FLOAT_EQ(hero->Health, row.health);
        EXPECT_EQ(fpc->enabled(), row.moving);
        EXPECT_FLOAT_EQ(look->fCamShakeImpulse, 0.2f);
    }
}

TEST_F(HeroPlayerScriptTest, RestAndHealCapAndShiftPausesStamina) {
    hero->Heal();
    hero->Rest();
    EXPECT_FLOAT_EQ(hero->Health, hero->TotalHealth);
    EXPECT_FLOAT_EQ(hero->Stamina, hero->TotalStamina);
    // A value below the cap leaves room to see the recovery, which is 4 for one second of frames.
    hero->Stamina = 900;
    Frames(60);
    EXPECT_FLOAT_EQ(hero->Stamina, 904);
    // The hero stands still here, so it is holding the key, not running, that stops the recovery.
    Keys().KeyDown("Left Shift");
    Frames(60);
    EXPECT_FLOAT_EQ(hero->Stamina, 904);
}

TEST_F(HeroPlayerScriptTest, DeactivatedThePlayerStaysStillAndActivatedFacesAhead) {
    hero->DeactivatePlayer();
    Keys().KeyDown("W");
    Frames(30);
    EXPECT_NEAR(body->transform()->position().z, 0, 1e-4);
    Keys().KeyUp("W");
    // The body is turned away first, so that a yaw of 0 afterwards can only come from
    // ActivatePlayer.
    body->transform()->SetRotation(hw::Quaternion::Euler(0, 70, 0));
    hero->ActivatePlayer();
    EXPECT_TRUE(fpc->enabled());
    EXPECT_TRUE(controller->enabled());
    EXPECT_NEAR(body->transform()->eulerAngles().y, 0, 1e-3);
}

}  // namespace

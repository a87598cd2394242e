// The wallet, its labels, the N key, floating messages, room highlights, leaving the
// computer, the ad cycle's refusal without an interstitial, and collected items.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/device/Application.h"
#include "platform/input/ConsoleInput.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Debug.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "game/chase/BrokenItem.h"
#include "game/hud/Message.h"
#include "game/store/GameManager.h"
#include "game/store/InteractableItem.h"
#include "game/store/InteractionButton.h"
#include "tests/game/RegisterOnce.h"

namespace {

// Builds a small scene around a real GameManager, changes the saved wallet or calls the manager,
// steps time, then reads the result from labels, saved values and object states. BuildManager
// creates the UI objects and wires them into the manager within one construction bracket, so a
// test must call it before using the pointers below. The wallet is the saved "Cash" value rather
// than a field, which is where tests and manager meet. Labels need a frame to catch up, while
// saved values can be read straight after a call.
class GameManagerTest : public hwtest::WorldTest {
protected:
    GameManager* manager = nullptr;
    hw::Text* cashA = nullptr;
    hw::Text* cashB = nullptr;
    hw::SceneObject* holder = nullptr;
    hw::Button* hint = nullptr;
    hw::SceneObject *mainScreen, *cartScreen, *touchCanvas, *adHide, *adPanel;

    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        world.AddSystem<hw::InputSystem>();
    }

    hw::SceneObject* Make(const char* name, hw::SceneObject* parent = nullptr, bool active = true) {
        hw::SceneObject* o = world.CreateObject(name, parent ? parent->transform() : nullptr);
        o->SetActive(active);
        return o;
    }

    // `build` runs before construction ends, so it can add breakables and seed lists.
    template <class F>
    void BuildManager(F build) {
        // Components are added first and their fields filled afterwards, so the bracket stays open
        // until every reference is set and `build` has run.
        world.BeginConstruction();
        hw::SceneObject* ui = Make("UI");
        cashA = Make("CashA", ui)->AddComponent<hw::Text>();
        cashB = Make("CashB", ui)->AddComponent<hw::Text>();
        // The template stays inactive: messages are shown as active copies of it, and Popups()
        // tells the two apart by this pointer.
        holder = Make("InfoHolder", ui, false);
        // A position away from the origin, so that a copy left at the default place would fail the
        // position check.
        holder->transform()->SetPosition({3, 4, 0});
        auto* message = holder->AddComponent<Message>();
        // Info is a child of the holder, so a copy of the holder brings a Text of its own along.
        message->Info = Make("Info", holder)->AddComponent<hw::Text>();
        hint = Make("HintButton", ui)->AddComponent<hw::Button>();
        // The screens start hidden, so a test that wants to see one closed must switch it on
        // first.
        mainScreen = Make("MainScreen", ui, false);
        cartScreen = Make("CartScreen", ui, false);
        touchCanvas = Make("TouchCanvas", ui, false);
        adHide = Make("AdHide", ui, false);
        adPanel = Make("AdPanel", ui, false);
        Make("Countdown", adPanel)->AddComponent<hw::Text>();

        manager = Make("GameManager")->AddComponent<GameManager>();
        manager->CashTxts = {cashA, cashB};
        manager->InformationTextHolder = holder;
        manager->InformationTextHolder_Cart = holder;
        manager->rewardHintButton = hint;
        manager->ComputerMainScreen = mainScreen;
        manager->ComputerCartScreen = cartScreen;
        manager->TouchControls_Canvas = touchCanvas;
        manager->AdHide = adHide;
        manager->Ad_Panel = adPanel;
        build();
        world.EndConstruction();
    }
    void BuildManager() {
        BuildManager([] {});
    }

    // Collects the messages on show by leaving out the template's own Message, which would
    // otherwise be counted as a popup.
    std::vector<Message*> Popups() {
        std::vector<Message*> out;
        for (Message* m : world.FindObjectsOfType<Message>())
            if (m->gameObject() != holder) out.push_back(m);
        return out;
    }
};

TEST_F(GameManagerTest, AwakeFillsTheInstanceSlot) {
    // No frame is stepped here: the slot has to be filled by the time construction ends.
    BuildManager();
    EXPECT_EQ(GameManager::Instance.Get(), manager);
}

TEST_F(GameManagerTest, CashLabelsFollowTheWalletAndNAddsTwoHundred) {
    hw::PlayerPrefs::SetInt("Cash", 40);
    BuildManager();
    Frames(1);
    EXPECT_EQ(cashA->text, "40");
    EXPECT_EQ(cashB->text, "40");

    // Another part changes the wallet: the labels catch up after the frame.
    hw::PlayerPrefs::SetInt("Cash", 75);
    // 75 - 100 gives -25: the wallet may go below zero and is not stopped there.
    manager->RemoveCash(100);
    Frames(1);
    EXPECT_EQ(cashA->text, "-25");

    // The press gets a frame of its own before the release is sent. From -25 one press gives 175;
    // counting it twice would give 375.
    hw::GetConsoleInputSink()->KeyDown("N");
    Frames(1);
    hw::GetConsoleInputSink()->KeyUp("N");
    Frames(2);  // held or released, the key counts once
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), 175);
    EXPECT_EQ(cashB->text, "175");
}

TEST_F(GameManagerTest, CashSaturatesInsteadOfWrapping) {
    BuildManager();
    // Five below the largest int, so adding 100 would pass the limit by 95 and has to stop at the
    // limit.
    hw::PlayerPrefs::SetInt("Cash", std::numeric_limits<int>::max() - 5);
    manager->AddCash(100);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, RandomCashStaysInRangeAndSaysHowMuch) {
    BuildManager();
    Frames(1);
    // The amount is random, so many rounds are drawn. Emptying the wallet each time makes the
    // saved value equal to the amount just added, with 50 and 109 both allowed.
    for (int i = 0; i < 200; ++i) {
        hw::PlayerPrefs::SetInt("Cash", 0);
        manager->AddCashRandom();
        const int got = hw::PlayerPrefs::GetInt("Cash");
        ASSERT_GE(got, 50);
        ASSERT_LE(got, 109);
        // No frame runs inside the loop, so popups from earlier rounds may still be there; the
        // check relies on the newest being last in the list.
        std::vector<Message*> popups = Popups();
        ASSERT_FALSE(popups.empty());
        ASSERT_TRUE(popups.back()->Info);
        ASSERT_EQ(popups.back()->Info->text, "You Got $" + std::to_string(got));
    }
}

TEST_F(GameManagerTest, MessageCopyIsShownBesideTheTemplate) {
    BuildManager();
    Frames(1);
    manager->ShowMessage("Screwdriver Needed!");
    std::vector<Message*> popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    hw::SceneObject* copy = popups[0]->gameObject();
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(holder->activeSelf());
    // The copy hangs under the template's parent, not under the template, whose inactive state
    // would hide it.
    EXPECT_EQ(copy->transform()->parent(), holder->transform()->parent());
    EXPECT_EQ(copy->transform()->position(), hw::Vector3(3, 4, 0));
    EXPECT_EQ(popups[0]->Info->text, "Screwdriver Needed!");
    // If the copy still pointed at the template's Text, the message would be written into the
    // hidden holder.
    EXPECT_NE(popups[0]->Info.Get(), holder->GetComponent<Message>()->Info.Get());
}

TEST_F(GameManagerTest, BreakablesAreSortedByExactRoomName) {
    // The capture starts before the build, so it also catches what is logged while the breakables
    // are being sorted.
    hw::LogCapture log;
    BuildManager([&] {
        // The last name differs from "Kitchen" only in its first letter. It becomes Plate4 and
        // must land in no list, so five items give 2 + 1 + 1 sorted ones.
        const char* rooms[] = {"Kitchen", "Kitchen", "Roof", "Living Room", "kitchen"};
        int i = 0;
        for (const char* room : rooms) {
            auto* item = Make(("Plate" + std::to_string(i++)).c_str())->AddComponent<BrokenItem>();
            item->objectLocation = room;
        }
    });
    Frames(1);
    EXPECT_EQ(manager->KitchenObjects.size(), 2u);
    EXPECT_EQ(manager->RoofObjects.size(), 1u);
    EXPECT_EQ(manager->LivingRoomObjects.size(), 1u);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "Unrecognized location: kitchen for Plate4"));
    EXPECT_TRUE(log.Contains("Kitchen Objects: 2, Roof Objects: 1, Living Room Objects: 1"));
    EXPECT_EQ(hw::Application::targetFrameRate(), 60);
}

TEST_F(GameManagerTest, RoomHighlightLastsTenSecondsAndASecondRoomRestartsIt) {
    hw::SceneObject *kitchenPlate = nullptr, *roofPlate = nullptr;
    BuildManager([&] {
        // This plate has no outline, so the highlight must add one; the roof plate covers the case
        // where one exists but is switched off.
        kitchenPlate = Make("KitchenPlate");
        roofPlate = Make("RoofPlate");
        // One already has an outline of its own: it is reused, not doubled.
        roofPlate->AddComponent<hw::OutlineHighlight>()->SetEnabled(false);
        manager->KitchenObjects = {kitchenPlate};
        manager->RoofObjects = {roofPlate};
    });
    Frames(1);

    // The outline is looked up without stepping a frame, so it has to be added within the call
    // itself.
    manager->ShowKitchenObjects();
    auto* kitchenOutline = kitchenPlate->GetComponent<hw::OutlineHighlight>();
    ASSERT_NE(kitchenOutline, nullptr);
    EXPECT_TRUE(kitchenOutline->enabled());
    EXPECT_TRUE(kitchenOutline->onTop);
    EXPECT_FLOAT_EQ(kitchenOutline->overlayIntensity, 1);
    EXPECT_FALSE(hint->interactable());

    // Counting from the kitchen call, the roof call comes at 6 s, the next check at 12 s and the
    // last at 16.2 s, just after the roof's own 10 s run out at 16 s.
    Seconds(6);
    manager->ShowRoofObjects();
    auto* roofOutline = roofPlate->GetComponent<hw::OutlineHighlight>();
    EXPECT_EQ(roofPlate->GetComponentsInChildren<hw::OutlineHighlight>().size(), 1u);
    EXPECT_TRUE(roofOutline->enabled());

    Seconds(6);  // past the first room's 10 s: the first routine was stopped
    EXPECT_TRUE(kitchenOutline->enabled());
    EXPECT_TRUE(roofOutline->enabled());
    EXPECT_FALSE(hint->interactable());

    Seconds(4.2f);
    EXPECT_FALSE(roofOutline->enabled());
    EXPECT_TRUE(hint->interactable());
}

TEST_F(GameManagerTest, LeavingTheComputerBlocksTapsForOneMoreSecond) {
    BuildManager();
    Frames(1);
    // Both screens are opened by hand, since the fixture leaves them hidden and the checks for
    // closing would pass without any work done.
    mainScreen->SetActive(true);
    cartScreen->SetActive(true);
    manager->IsPanelActive = true;

    manager->ExitComputerFromCartPanel();
    EXPECT_TRUE(touchCanvas->activeSelf());
    EXPECT_FALSE(mainScreen->activeSelf());
    EXPECT_FALSE(cartScreen->activeSelf());
    EXPECT_TRUE(adHide->activeSelf());
    // The screens change at once but the flag lags: still set at 0.9 s, cleared by 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(manager->IsPanelActive);
    Seconds(0.2f);
    EXPECT_FALSE(manager->IsPanelActive);
}

TEST_F(GameManagerTest, WithoutAnInterstitialTheCountdownNeverShows) {
    BuildManager();
    // Shortened before the first frame, so the 4 s watched below span several intervals. Looking
    // every tenth of a second also catches a panel that appears only briefly.
    manager->adInterval = 1;
    Frames(1);
    manager->StartAdCycle();  // a second start adds no second cycle
    for (int i = 0; i < 40; ++i) {
        Seconds(0.1f);
        ASSERT_FALSE(adPanel->activeSelf());
    }
}

// Reuses Make and the set-up but never calls BuildManager, so the inherited manager and UI
// pointers stay null in these tests.
class InteractableItemTest : public GameManagerTest {};

TEST_F(InteractableItemTest, CollectedItemsVanishOnTheirNextLoad) {
    // The item's UniqueID is itself the save key, and 1 marks it as collected.
    hw::PlayerPrefs::SetInt("trash_1", 1);
    InteractableItem *collected = nullptr, *seen = nullptr;
    world.BeginConstruction();
    collected = Make("Trash1")->AddComponent<InteractableItem>();
    collected->UniqueID = "trash_1";
    seen = Make("Trash2")->AddComponent<InteractableItem>();
    seen->UniqueID = "trash_2";
    // The object is destroyed during the frames below, so a Ref is kept to ask about it; the raw
    // `collected` pointer must not be used after that.
    hw::Ref<hw::SceneObject> collectedObject = collected->gameObject();
    world.EndConstruction();
    Frames(2);
    EXPECT_FALSE(collectedObject);
    seen->CanInteract = true;
    seen->Interact();  // no ItemScript: logged, nothing else
    Frames(1);
    EXPECT_NE(world.Find("Trash2"), nullptr);

    seen->CollectTrash();
    EXPECT_EQ(hw::PlayerPrefs::GetInt("trash_2"), 1);
    Frames(1);
    EXPECT_NE(world.Find("Trash2"), nullptr);  // collecting does not remove it by itself
}

TEST_F(InteractableItemTest, InteractionButtonForwardsItsPress) {
    world.BeginConstruction();
    hw::SceneObject* target = Make("Target");
    target->AddComponent<GameManager>();
    auto* button = Make("Button")->AddComponent<InteractionButton>();
    world.EndConstruction();
    // Component and method are given as text with 5 as the argument, so a renamed method shows up
    // here as an unchanged wallet and not as a compile error.
    button->otherFunc.entries.push_back({target, "GameManager", "AddCash", hw::Value(5)});
    button->MyFunc();
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), 5);
}

}  // namespace

// The tool hands and the tool panel: which model shows for which hand, which verbs each tool
// works at, and the panel's pause of the player, the view and the pointer.

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/input/Cursor.h"
#include "platform/ui/Outline.h"

#include "game/player/MechanicSelectionManager.h"
#include "tests/game/player/PlayerRig.h"

namespace {

using Hestrel::Hand_Type;
using Hestrel::InteractionType;

// Three tools under one parent and a rig with a hero; the panel tests further down build on the
// same set-up.
class ToolHandsTest : public playertest::RigTest {
protected:
    // The rotator was made by the base constructor on the inactive managers object, so its parent
    // and tools are filled in here. The frame at the end runs the new objects once before a test
    // acts on them.
    void SetUp() override {
        Floor();
        Rig({0, 0, 0}, true);
        hands = Hestrel::FPSHandRotator::Instance.Get();
        hands->Hands_Parent = world.CreateObject("Hands");
        hands->Wrench = Tool("Wrench");
        hands->Hammer = Tool("Hammer");
        hands->Broom = Tool("Broom");
        Frames(1);
    }
    hw::SceneObject* Tool(const char* name) {
        hw::SceneObject* tool = world.CreateObject(name);
        tool->transform()->SetParent(hands->Hands_Parent->transform());
        auto* clips = tool->AddComponent<hw::Animation>();
        // Showing a tool must not start its clip by itself, or Working() would report a tool that
        // was merely shown.
        clips->playAutomatically = false;
        auto clip = std::make_shared<hw::AnimationClip>();
        clip->name = "Work";
        // Long enough that a clip once started is still playing when a test looks at it.
        clip->length = 5;
        clips->AddClip(clip, "Work");
        // The clip is added under its name and also set as the default, so it can be played either
        // way.
        clips->clip = hw::AssetRef<hw::AnimationClip>("Work", clip);
        tool->SetActive(false);
        return tool;
    }
    // The order is wrench, hammer, broom, as in the tables below. activeSelf reads the tool's own
    // switch, so a hidden parent does not change the answer.
    std::vector<bool> Shown() {
        return {hands->Wrench->activeSelf(), hands->Hammer->activeSelf(), hands->Broom->activeSelf()};
    }
    std::vector<bool> Working() {
        return {hands->Wrench->GetComponent<hw::Animation>()->isPlaying(),
                hands->Hammer->GetComponent<hw::Animation>()->isPlaying(),
                hands->Broom->GetComponent<hw::Animation>()->isPlaying()};
    }
    Hestrel::FPSHandRotator* hands = nullptr;
};

TEST_F(ToolHandsTest, EachHandShowsItsOwnToolOnly) {
    const struct {
        Hand_Type hand;
        std::vector<bool> shown;
    } table[] = {{Hand_Type::Repair, {true, false, false}},
                 {Hand_Type::Build, {false, true, false}},
                 {Hand_Type::Clean, {false, false, true}},
                 {Hand_Type::Any, {false, false, false}},
                 {Hand_Type::Free, {false, false, false}}};
    // One rotator goes through all the rows, so each row also checks the change from the one
    // before: Build has to hide the wrench that Repair showed.
    for (const auto& row : table) {
        hands->Switch_Hand(row.hand);
        EXPECT_EQ(hands->Current_HandType, row.hand);
        EXPECT_EQ(Shown(), row.shown) << static_cast<int>(row.hand);
    }
    // The last row left the hand at Free, so this call is a real change and shows the wrench.
    // Hiding the wrench by hand then makes the next call tell: if it did its work again, the
    // wrench would be back.
    hands->Switch_Hand(Hand_Type::Repair);
    hands->Wrench->SetActive(false);
    hands->Switch_Hand(Hand_Type::Repair);
    EXPECT_FALSE(hands->Wrench->activeSelf()) << "the hand already held is not shown again";
}

// The verb None sets the wrench and the hammer going but not the broom, which waits for Clean
// itself. A hammer asked to clean stays still, and so do free hands asked to repair.
TEST_F(ToolHandsTest, ToolsWorkOnlyAtTheirOwnVerbs) {
    const struct {
        Hand_Type hand;
        InteractionType verb;
        std::vector<bool> working;
    } table[] = {{Hand_Type::Build, InteractionType::Clean, {false, false, false}},
                 {Hand_Type::Build, InteractionType::None, {false, true, false}},
                 {Hand_Type::Repair, InteractionType::None, {true, false, false}},
                 {Hand_Type::Clean, InteractionType::None, {false, false, false}},
                 {Hand_Type::Clean, InteractionType::Clean, {false, false, true}},
                 {Hand_Type::Free, InteractionType::Repair, {false, false, false}}};
    for (const auto& row : table) {
        // Clips last 5 seconds and no time passes between rows, so one started by an earlier row
        // would still count here without this stop.
        for (auto* tool : {hands->Wrench.Get(), hands->Hammer.Get(), hands->Broom.Get()})
            tool->GetComponent<hw::Animation>()->Stop();
        hands->Switch_Hand(row.hand);
        hands->AnimateHand(row.verb);
        EXPECT_EQ(Working(), row.working) << static_cast<int>(row.hand) << " " << static_cast<int>(row.verb);
    }
}

TEST_F(ToolHandsTest, HidingTheHandsFreesThem) {
    // A tool is taken up first so that the change to Free can be seen.
    hands->Switch_Hand(Hand_Type::Clean);
    hands->Hide_HandParent();
    EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);
    EXPECT_FALSE(hands->Hands_Parent->activeSelf());
    hands->Show_HandParent();
    EXPECT_TRUE(hands->Hands_Parent->activeSelf());
}

TEST_F(ToolHandsTest, TimedSwitchRunsOnTheCallerAndSurvivesTheHandsGoing) {
    hands->Switch_Hand(Hand_Type::Build);
    // The wait runs as a routine of the look component, because the rotator sits on an inactive
    // object. At 60 frames a second 0.5 s is 30 frames: after 25 the hammer is still held, after
    // 35 the hand is free.
    look->StartRoutine(hands->Switch_Hand_InTime(Hand_Type::Free, 0.5f));
    Frames(25);
    EXPECT_EQ(hands->Current_HandType, Hand_Type::Build);
    Frames(10);
    EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);

    // These hands stand on an object of their own, so destroying it leaves the fixture's hands
    // alone while the routine on the look component goes on waiting.
    hw::SceneObject* spare = world.CreateObject("SpareHands");
    auto* doomed = spare->AddComponent<Hestrel::FPSHandRotator>();
    look->StartRoutine(doomed->Switch_Hand_InTime(Hand_Type::Repair, 0.5f));
    hw::Destroy(spare);
    Frames(40);  // the wait ends after the hands are gone: nothing is touched
    // Puts the slot back to the fixture's hands, since the spare ones stood on an active object
    // where their own hooks could take it.
    Hestrel::FPSHandRotator::Instance = hands;
}

class ToolPanelTest : public ToolHandsTest {
protected:
    // The base runs first, as the panel acts on the hands and the player it builds. The panel
    // starts closed, and each button gets the Outline that the tests read.
    void SetUp() override {
        ToolHandsTest::SetUp();
        hw::SceneObject* holder = world.CreateObject("Tools");
        panel = holder->AddComponent<MechanicSelectionManager>();
        panel->Panel_MechanicSelection = world.CreateObject("Panel_MechanicSelection");
        panel->Panel_MechanicSelection->SetActive(false);
        for (auto* button : {&panel->Button_Free, &panel->Button_Build, &panel->Button_Fix, &panel->Button_Clean}) {
            *button = world.CreateObject("Button");
            (*button)->AddComponent<hw::Outline>();
        }
        game = Hestrel::AdvancedGameManager::Instance.Get();
    }
    bool Open() const { return panel->Panel_MechanicSelection->activeSelf(); }
    MechanicSelectionManager* panel = nullptr;
    Hestrel::AdvancedGameManager* game = nullptr;
};

TEST_F(ToolPanelTest, OpenPausesThePlayerAndFreesThePointerClosedUndoesIt) {
    panel->Toogle_Panel_MechanicSelection();
    EXPECT_TRUE(Open());
    EXPECT_EQ(game->CurrentMode, Hestrel::Mode::InMechanicSelecting);
    EXPECT_FALSE(fpc->enabled());
    EXPECT_FALSE(look->enabled());
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::Confined);
    EXPECT_TRUE(hw::Cursor::visible());
    EXPECT_FALSE(panel->Button_Fix->GetComponent<hw::Outline>()->enabled());

    panel->Toogle_Panel_MechanicSelection(false);
    EXPECT_TRUE(Open()) << "a false force-close does nothing";
    panel->Toogle_Panel_MechanicSelection(true);
    EXPECT_FALSE(Open());
    EXPECT_EQ(game->CurrentMode, Hestrel::Mode::InMechanicSelecting) << "a force-close keeps the mode";
    EXPECT_TRUE(fpc->enabled());
    EXPECT_TRUE(look->enabled());
    EXPECT_EQ(hw::Cursor::lockState(), hw::CursorLockMode::Locked);
    EXPECT_FALSE(hw::Cursor::visible());

    // The panel is already shut here while the mode still says selecting, so the two can differ.
    // The plain call is what brings the mode back to Free.
    panel->Toogle_Panel_MechanicSelection();
    EXPECT_EQ(game->CurrentMode, Hestrel::Mode::Free);
}

// Buttons 1 to 4 stand for Free, Build, Repair and Clean. Build comes last in the table because
// the check after the loop expects that hand to be still held when button 7 changes nothing.
TEST_F(ToolPanelTest, ChoicesSwitchTheHandAndTheHammerKeepsThePlayerStill) {
    const struct {
        int button;
        Hand_Type hand;
        bool stillSelecting;
    } table[] = {{3, Hand_Type::Repair, false}, {4, Hand_Type::Clean, false},
                 {1, Hand_Type::Free, false},   {2, Hand_Type::Build, true}};
    for (const auto& row : table) {
        // Set by hand so that the toggle opens the panel whatever mode the row before left behind.
        game->CurrentMode = Hestrel::Mode::Free;
        panel->Toogle_Panel_MechanicSelection();
        panel->Click_Select_Mechanic(row.button);
        EXPECT_EQ(hands->Current_HandType, row.hand) << row.button;
        EXPECT_FALSE(Open()) << row.button;
        // Mode and controller go together: after button 2 the panel is closed, yet the mode stays
        // at selecting and the controller stays off. After the others both are back to normal.
        EXPECT_EQ(game->CurrentMode == Hestrel::Mode::InMechanicSelecting, row.stillSelecting) << row.button;
        EXPECT_EQ(fpc->enabled(), !row.stillSelecting) << row.button;
    }
    panel->Click_Select_Mechanic(7);
    EXPECT_EQ(hands->Current_HandType, Hand_Type::Build) << "an unknown button does nothing";
}

}  // namespace

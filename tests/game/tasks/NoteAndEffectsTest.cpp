// Notes read once, the pop-up message's lifetime, the loading bar, the slideshow and tabs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Outline.h"
#include "tests/game/hud/HudRig.h"
#include "tests/platform/TestWorld.h"

#include "game/hud/BarFiller.h"
#include "game/hud/Message.h"
#include "game/hud/NoteScript.h"
#include "game/hud/PanelInventoryTabsSelector.h"
#include "game/hud/SpriteFader.h"

namespace {

// Runs notes, messages, the loading bar, the slideshow and inventory tabs in a test world with a
// tween system and a HUD rig. Set-up makes both before each test; the tests then add the component
// in question, step time and read the visible result. The note tests work through the rig's
// manager and canvas, while the others stand on objects of their own. Most checks come in pairs
// just before and just after a moment, so a changed duration fails on one side.
class NoteAndEffectsTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        world.AddSystem<hw::TweenSystem>();
        rig = std::make_unique<hudtest::HudRig>(world);
    }
    std::unique_ptr<hudtest::HudRig> rig;
};

TEST_F(NoteAndEffectsTest, ANoteOpensOnceAndIsDestroyedWhenClosed) {
    hw::SceneObject* paper = world.CreateObject("Paper");
    auto* mesh = paper->AddComponent<hw::MeshRenderer>();
    auto* note = paper->AddComponent<NoteScript>();
    note->meshRenderer = mesh;
    note->noteText = "Fix the sink";
    // Mode, paper and current note change within the call; the text is checked only after the
    // reader's delay.
    note->Read();
    EXPECT_EQ(rig->manager->CurrentMode, Hestrel::Mode::ReadingNote);
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(rig->canvas->CurrentNote.Get(), note);
    // Set back by hand so that a second read would show: if it did anything, the mode would return
    // to ReadingNote.
    rig->manager->CurrentMode = Hestrel::Mode::Free;
    note->Read();
    EXPECT_EQ(rig->manager->CurrentMode, Hestrel::Mode::Free) << "the second read does nothing";
    Seconds(0.5);
    EXPECT_EQ(rig->noteText->text, "Fix the sink");
    hw::Ref<hw::SceneObject> kept = paper;
    note->Unread();
    Frames(1);
    EXPECT_FALSE(kept) << "destroyed when closed";
}

// Put away (Escape) within the reader's quarter-second delay: the reader never opens over
// play afterwards, with the note gone and nothing left to close it.
TEST_F(NoteAndEffectsTest, ANotePutAwayBeforeItsReaderOpensStaysShut) {
    hw::SceneObject* paper = world.CreateObject("Paper");
    auto* note = paper->AddComponent<NoteScript>();
    note->meshRenderer = paper->AddComponent<hw::MeshRenderer>();
    note->noteText = "Fix the sink";
    note->Read();
    // At 0.1 s the reader's quarter second is still running. The wait after hiding ends at 0.6 s,
    // well past the time it would have opened.
    Seconds(0.1);
    rig->canvas->Hide_Note();
    Seconds(0.5);
    EXPECT_FALSE(rig->note->activeSelf());
    EXPECT_TRUE(rig->gameUI->activeSelf());
    EXPECT_EQ(rig->manager->CurrentMode, Hestrel::Mode::Free);
    // Still empty, so the cancelled reader did not fill in its text either.
    EXPECT_EQ(rig->noteText->text, "");
}

TEST_F(NoteAndEffectsTest, AMessageLivesTwoPointFourSecondsPlusItsStayTime) {
    for (float stay : {0.0f, 2.0f}) {
        SCOPED_TRACE(stay);
        world.BeginConstruction();
        hw::SceneObject* pop = world.CreateObject("Pop");
        // Starts at zero scale, so reaching 1 proves that the message grew by itself.
        pop->transform()->SetLocalScale({0, 0, 0});
        pop->AddComponent<Message>()->StayTime = stay;
        world.EndConstruction();
        hw::Ref<hw::SceneObject> alive = pop;
        Seconds(1.0);
        EXPECT_NEAR(pop->transform()->localScale().x, 1, 1e-4) << "grown";
        // With a stay of 0 the checks fall at 2.3 s and 2.5 s, with 2 at 4.3 s and 4.5 s, on
        // either side of 2.4 s plus the stay.
        Seconds(1.3 + stay);
        EXPECT_TRUE(alive);
        Seconds(0.2);
        EXPECT_FALSE(alive);
    }
}

TEST_F(NoteAndEffectsTest, TheLoadingBarReads25PercentAfterOneSecondAndStopsFull) {
    hw::SceneObject* screen = world.CreateObject("Loading");
    auto* bar = world.CreateObject("Bar")->AddComponent<hw::Image>();
    auto* text = world.CreateObject("Percent")->AddComponent<hw::Text>();
    auto* filler = screen->AddComponent<BarFiller>();
    filler->loadingBar = bar;
    filler->loadingText = text;
    Seconds(1.0);
    EXPECT_EQ(text->text, "25%");
    // A quarter after one second means four seconds for the whole bar; 4.1 s is just past that, so
    // text and fill must stop at full and the component switch itself off.
    Seconds(3.1);
    EXPECT_EQ(text->text, "100%");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(filler->enabled());
}

TEST_F(NoteAndEffectsTest, TheSlideshowChangesEverySevenSeconds) {
    hw::SceneObject* board = world.CreateObject("Board");
    auto* renderer = board->AddComponent<hw::SpriteRenderer>();
    auto* fader = board->AddComponent<SpriteFader>();
    // Two empty sprites are enough, because the checks compare their addresses and not their
    // pictures.
    auto a = hw::AssetRef<hw::Sprite>("a", std::make_shared<hw::Sprite>());
    auto b = hw::AssetRef<hw::Sprite>("b", std::make_shared<hw::Sprite>());
    fader->sprites = {a, b};
    Frames(1);
    EXPECT_EQ(renderer->sprite(), a.Get());
    // The checks fall at about 0.9, 1.1, 7.9 and 8.2 s: the first change comes near 1 s and the
    // next seven seconds later, near 8 s. The list then wraps round from b to a.
    Seconds(0.9);
    EXPECT_EQ(renderer->sprite(), a.Get());
    Seconds(0.2);
    EXPECT_EQ(renderer->sprite(), b.Get()) << "after the first fade-out";
    Seconds(6.8);
    EXPECT_EQ(renderer->sprite(), b.Get());
    Seconds(0.3);
    EXPECT_EQ(renderer->sprite(), a.Get()) << "7 s later";
}

TEST_F(NoteAndEffectsTest, SelectingATabOutlinesItAndShowsOnlyItsPage) {
    auto* panel = world.CreateObject("Panel")->AddComponent<PanelInventoryTabsSelector>();
    for (const char* name : {"A", "B", "C"}) {
        hw::SceneObject* tab = world.CreateObject(std::string("Tab") + name);
        tab->AddComponent<hw::Outline>();
        panel->Tabs.push_back(tab);
        // A tab and its page share an index in the two lists, so both must be filled in the same
        // order.
        panel->TabContents.push_back(world.CreateObject(std::string("Page") + name));
    }
    // Picking 1 twice shows that a repeated choice does not switch the tab off again; going on to
    // 2 shows that the old one is cleared.
    for (int pick : {1, 1, 2}) {
        panel->Select(pick);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->Tabs[i]->GetComponent<hw::Outline>()->enabled(), i == pick);
            EXPECT_EQ(panel->TabContents[i]->activeSelf(), i == pick);
        }
    }
}

}  // namespace

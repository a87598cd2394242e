/*
 * Checks which element receives a pointer event when several could, and what that element does
 * with it. Buttons made by the fixture write their names into one shared list, so a test can tell
 * who was clicked, in what order, or that nobody was. Input is scripted and takes effect as frames
 * run; a press and its release therefore need a frame between them when the pointer moves in the
 * meantime. The tests cover overlap, clicks that are broken off, touch, a locked cursor, hovering,
 * and a scroll list that takes over a press.
 */
#include <string>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UITestFixture.h"

namespace {

using hw::Button;
using hw::Image;

class PointerRoutingTest : public hwtest::UITest {
protected:
    // Shared by the buttons of a test and added to on each click, so a test that clicks in a loop
    // has to clear it first.
    std::vector<std::string> clicks;

    Button* MakeButton(const std::string& name, hw::Component* parent, float x, float y, float w,
                       float h) {
        auto* r = Element(name, parent, x, y, w, h);
        Add<Image>(r);
        auto* b = Add<Button>(r);
        // The name is captured by value, because the parameter is a reference that may be gone by
        // the time a click arrives.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

// Two buttons overlap at (150, 150): "Under" first in the hierarchy, "Over" later.
TEST_F(PointerRoutingTest, TheTopMostElementTakesTheClick) {
    struct Case {
        const char* what;
        // Changes one thing about the scene before the click. A plain function pointer is enough
        // because the lambdas capture nothing.
        void (*arrange)(Button* under, Button* over, hw::Canvas* high);
        const char* clicked;  // "" for none
    };
    // All three buttons contain (150, 150). An element can drop out of the hit test, in which case
    // the one beneath gets the click, or it can stay in and refuse the click, in which case nobody
    // does; the cases that expect "" are of the second kind.
    const Case cases[] = {
        {"later sibling draws on top", [](Button*, Button*, hw::Canvas*) {}, "Over"},
        {"a graphic that is not a raycast target lets pointers through",
         [](Button*, Button* over, hw::Canvas*) { over->GetComponent<Image>()->raycastTarget = false; },
         "Under"},
        {"a canvas group that does not block raycasts lets them through",
         [](Button*, Button* over, hw::Canvas*) {
             over->gameObject()->AddComponent<hw::CanvasGroup>()->blocksRaycasts = false;
         },
         "Under"},
        {"a non-interactable group still catches the pointer",
         [](Button*, Button* over, hw::Canvas*) {
             over->gameObject()->AddComponent<hw::CanvasGroup>()->interactable = false;
         },
         ""},
        {"a non-interactable button still catches the pointer",
         [](Button*, Button* over, hw::Canvas*) { over->SetInteractable(false); }, ""},
        {"an inactive element takes nothing",
         [](Button*, Button* over, hw::Canvas*) { over->gameObject()->SetActive(false); }, "Under"},
        {"a canvas sorted higher wins though made first",
         [](Button*, Button*, hw::Canvas* high) { high->sortingOrder = 5; }, "High"},
        {"a disabled canvas takes nothing",
         [](Button*, Button*, hw::Canvas* high) {
             high->sortingOrder = 5;
             high->SetEnabled(false);
         },
         "Over"},
    };
    for (const Case& c : cases) {
        // Starts below the main canvas at -1, so High matters only in the cases that raise its
        // order.
        hw::Canvas* high = MakeCanvas("HighCanvas", -1);
        MakeButton("High", high, 140, 140, 20, 20);
        hw::Canvas* canvas = MakeCanvas("Canvas");
        Button* under = MakeButton("Under", canvas, 100, 100, 100, 100);
        Button* over = MakeButton("Over", canvas, 140, 140, 100, 100);
        c.arrange(under, over, high);
        clicks.clear();
        Click(150, 150);
        std::vector<std::string> want;
        // An empty name leaves the wanted list empty, so the comparison also proves that no button
        // at all was clicked.
        if (*c.clicked) want.push_back(c.clicked);
        EXPECT_EQ(clicks, want) << c.what;
        // Both canvases go before the next round, which builds its buttons at the same places and
        // would otherwise overlap with these.
        world.Destroy(high->gameObject());
        world.Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverThePressedElement) {
    auto* canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, 0, 0, 100, 100);
    MakeButton("B", canvas, 200, 0, 100, 100);
    hw::ScriptedInput::MouseTo(50, 50);
    hw::ScriptedInput::MouseButton(0, true);
    // The press has to be handled while the pointer is over A; the move and the release then share
    // the next frame, over B.
    Frames(1);
    hw::ScriptedInput::MouseTo(250, 50);
    hw::ScriptedInput::MouseButton(0, false);
    Frames(1);
    EXPECT_TRUE(clicks.empty());

    // A touch is a pointer too; the button's tint follows the press.
    Button* c = MakeButton("C", canvas, 400, 0, 100, 100);
    hw::ScriptedInput::Touch(0, "began", 450, 50);
    Frames(1);
    EXPECT_EQ(c->currentState(), hw::SelectionState::Pressed);
    EXPECT_EQ(c->GetComponent<Image>()->canvasTint(), c->colors.pressedColor);
    hw::ScriptedInput::Touch(0, "ended", 450, 50);
    Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"C"});
    // The finger is gone, but the button remains selected after its click and does not return to
    // the normal state.
    EXPECT_EQ(c->currentState(), hw::SelectionState::Selected);

    // A locked pointer clicks nothing, whatever is under the centre.
    MakeButton("Centre", canvas, 350, 250, 100, 100);
    hw::Cursor::SetLockState(hw::CursorLockMode::Locked);
    // The button covers the centre of the 800 x 600 screen, (400, 300), so only the lock keeps the
    // list at the single earlier click.
    hw::ScriptedInput::KeyPress("Mouse0");
    Frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"C"});
}

TEST_F(PointerRoutingTest, EnterAndExitFollowThePointer) {
    auto* canvas = MakeCanvas("Canvas");
    Button* a = MakeButton("A", canvas, 0, 0, 100, 100);
    hw::ScriptedInput::MouseTo(50, 50);
    Frames(1);
    EXPECT_TRUE(a->isPointerInside());
    // Hovering alone sets the highlight tint; no button has been pressed.
    EXPECT_EQ(a->GetComponent<Image>()->canvasTint(), a->colors.highlightedColor);
    hw::ScriptedInput::MouseTo(300, 300);
    Frames(1);
    EXPECT_FALSE(a->isPointerInside());
}

TEST_F(PointerRoutingTest, DraggingAScrollListTakesThePressFromItsRow) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = Element("View", canvas, 0, 0, 200, 200);
    Add<Image>(view);
    auto* scroll = Add<hw::ScrollRect>(view);
    // The content is 400 high in a view of 200, so its y runs from -200, showing the top, to 0,
    // showing the bottom.
    auto* content = Element("Content", view, 0, -200, 200, 400);  // top at the view's top
    scroll->content = content;
    // In content units the row covers y 300 to 400, which is 100 to 200 on screen, so the press at
    // y = 150 lands on it.
    MakeButton("Row", content, 0, 300, 200, 100);
    Frames(1);
    hw::ScriptedInput::MouseTo(100, 150);
    hw::ScriptedInput::MouseButton(0, true);
    Frames(1);
    // Dragging up by 50 moves the content from -200 to -150. The row moves along to 150 to 250 and
    // is still under the pointer at the release, so it is the drag, not the position, that
    // prevents the click.
    hw::ScriptedInput::MouseTo(100, 200);
    Frames(1);
    hw::ScriptedInput::MouseButton(0, false);
    Frames(1);
    EXPECT_TRUE(clicks.empty()) << "the drag took over";
    EXPECT_NEAR(content->anchoredPosition().y, -150, 1e-3);
    // 150 of the 200 units of travel are left below, and 1 stands for the top: 150 / 200 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-3);

    // The wheel and the clamp: nothing scrolls past the top.
    hw::ScriptedInput::MouseTo(100, 100);
    // Scrolls towards the top, where only 50 units are left, so the content stops at -200.
    hw::ScriptedInput::Scroll(10);
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition().y, -200, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

}  // namespace

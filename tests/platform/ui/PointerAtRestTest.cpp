/*
 * Checks that hover and clicks stay right when the pointer rests at one spot and the scene changes
 * beneath it. Targets write their enters and exits to one shared log, and a table of changes is
 * played in order on a single scene, with the log emptied and compared after each change. Every
 * case starts from the state the one before it left, so cases cannot be reordered or dropped on
 * their own. A final press without any pointer movement checks that clicks go to what lies there
 * now.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UITestFixture.h"

namespace {

// Writes "Name+" on enter and "Name-" on exit.
class HoverLog : public hw::Component, public hw::PointerEnterHandler, public hw::PointerExitHandler {
public:
    // Shared by all instances, so the order of events across elements is kept. It outlives a test
    // and has to be cleared before use.
    static inline std::vector<std::string> log;
    void OnPointerEnter(hw::PointerEventData&) override { log.push_back(name() + "+"); }
    void OnPointerExit(hw::PointerEventData&) override { log.push_back(name() + "-"); }
};

class PointerAtRestTest : public hwtest::UITest {
protected:
    std::vector<std::string> clicks;

    hw::RectTransform* Target(const std::string& name, hw::Component* parent, float x, float y,
                              float w, float h) {
        auto* r = Element(name, parent, x, y, w, h);
        Add<hw::Image>(r);
        Add<HoverLog>(r);
        // The name is captured by value because the listener lives on after this call returns.
        Add<hw::Button>(r)->onClick.AddListener([this, name] { clicks.push_back(name); });
        return r;
    }
    // Swapping with an empty vector also clears the log, so each case sees only its own events.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(HoverLog::log);
        return out;
    }
};

// A pointer that stands still is not looked at again until something changes
// under it; every change below must still move the hover as it would have.
TEST_F(PointerAtRestTest, AStillPointerFollowsWhatChangesUnderIt) {
    hw::Canvas* canvas = MakeCanvas("Canvas");
    hw::RectTransform* button = Target("Button", canvas, 100, 100, 100, 100);
    hw::RectTransform* cover = Target("Cover", canvas, 50, 50, 300, 300);  // later: on top
    cover->gameObject()->SetActive(false);
    // Pinned to the screen's right edge: a resize moves it.
    hw::RectTransform* edge = Target("Edge", canvas, 0, 100, 100, 100);
    // With anchor and pivot both at the right, it covers x 700 to 800 on the 800 wide screen and
    // 100 to 200 on a 200 wide one, which brings it under the pointer at 150.
    edge->SetAnchors({1, 0}, {1, 0});
    edge->SetPivot({1, 0});
    edge->SetAnchoredPosition({0, 100});
    HoverLog::log.clear();
    hw::ScriptedInput::MouseTo(150, 150);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"Button+"});

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> hovers;
    };
    // The numbers build on each other: SetPosition leaves the button at 120 to 220 on both axes,
    // so shrinking it to 20 gives 120 to 140, which misses the pointer at 150.
    const std::vector<Case> cases = {
        {"nothing changes", [] {}, {}},
        {"a panel opens over it", [&] { cover->gameObject()->SetActive(true); }, {"Button-", "Cover+"}},
        // An element switched off takes no exit of its own.
        {"the panel closes", [&] { cover->gameObject()->SetActive(false); }, {"Button+"}},
        {"its graphic is switched off", [&] { button->GetComponent<hw::Image>()->SetEnabled(false); },
         {"Button-"}},
        {"and on again", [&] { button->GetComponent<hw::Image>()->SetEnabled(true); }, {"Button+"}},
        {"it moves away", [&] { button->SetAnchoredPosition({400, 100}); }, {"Button-"}},
        {"it comes back", [&] { button->transform()->SetPosition({120, 120, 0}); }, {"Button+"}},
        {"it shrinks out from under", [&] { button->SetSizeDelta({20, 20}); }, {"Button-"}},
        {"it grows back", [&] { button->SetSizeDelta({100, 100}); }, {"Button+"}},
        {"the screen narrows, bringing the right edge under it",
         [&] { hw::Screen::SetSize(200, 600); }, {"Button-", "Edge+"}},
        {"and widens again", [&] { hw::Screen::SetSize(800, 600); }, {"Edge-", "Button+"}},
        {"the pointer is locked", [] { hw::Cursor::SetLockState(hw::CursorLockMode::Locked); },
         {"Button-"}},
        {"and freed, back where it was (locking centred it)",
         [] {
             hw::Cursor::SetLockState(hw::CursorLockMode::None);
             hw::ScriptedInput::MouseTo(150, 150);
         },
         {"Button+"}},
        {"it is destroyed", [&] { world.Destroy(button->gameObject()); }, {}},
    };
    for (const Case& c : cases) {
        c.change();
        // More than one frame, so that a hover reported twice would show up as well.
        Frames(3);
        EXPECT_EQ(Take(), c.hovers) << c.what;
    }

    // A click after the pointer stopped still lands, on what is there now.
    button = Target("Again", canvas, 100, 100, 100, 100);
    Frames(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"Again+"});
    // No MouseTo comes first: the press has to use the resting position and the new target found
    // there.
    hw::ScriptedInput::MouseButton(0, true);
    Frames(1);
    hw::ScriptedInput::MouseButton(0, false);
    Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Again"});
}

}  // namespace

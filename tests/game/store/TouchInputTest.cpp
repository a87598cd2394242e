// Tap-to-interact through the real input layer and physics, and the virtual button's edges.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include "game/GameTypes.h"
#include "game/player/InputHandler.h"
#include "game/player/VirtualButton.h"
#include "game/store/GameManager.h"
#include "game/store/InteractableItem.h"
#include "tests/game/RegisterOnce.h"

namespace {

// A camera at the origin looking down +z; tappable boxes ahead of it. A tap that reaches an
// item with no ItemScript logs its name, which is how the tests see which item was hit.
class TouchInputTest : public hwtest::PhysicsTest {
protected:
    InputHandler* handler = nullptr;
    GameManager* manager = nullptr;
    // Touches here line up with the boxes, which sit on the camera's axis at x = y = 0.
    const hw::Vector2 centre{640, 360};

    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        // The queue is reached through static calls and outlives a test, so events left by an
        // earlier one are dropped first.
        hw::InputQueue::Clear();
        world.AddSystem<hw::InputSystem>();
        world.BeginConstruction();
        hw::SceneObject* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<hw::Camera>();
        handler = world.CreateObject("Input")->AddComponent<InputHandler>();
        handler->_radius = 0.2f;
        // The boxes are given no layer of their own, so the mask lets every layer through.
        handler->_mask = hw::LayerMask{hw::LayerMask::kEverything};
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        world.EndConstruction();
        Steps(1);
    }

    // Makes a box 0.2 deep centred at `z`, so its front face is 0.1 nearer than the number given.
    // No ItemScript is set, which is what makes a tap leave its log line.
    InteractableItem* Tappable(const std::string& name, float z) {
        auto* item = Box(name, {0, 0, z}, {1, 1, 0.2f})->gameObject()->AddComponent<InteractableItem>();
        item->CanInteract = true;
        return item;
    }
    // Posts one event and steps once, so down, move and up each arrive in a step of their own.
    void Touch(hw::InputEventType type, hw::Vector2 at, int finger = 0) {
        hw::InputEvent e;
        e.type = type;
        e.fingerId = finger;
        e.position = at;
        hw::InputQueue::Post(e);
        Steps(1);
    }
    // Down at the centre, moved and lifted `travel` pixels to the right.
    void Swipe(float travel) {
        Touch(hw::InputEventType::TouchDown, centre);
        Touch(hw::InputEventType::TouchMove, centre + hw::Vector2(travel, 0));
        Touch(hw::InputEventType::TouchUp, centre + hw::Vector2(travel, 0));
        // One more step after the lift, so a tap acted on a step later is still logged before the
        // caller looks. A whole swipe therefore takes four steps.
        Steps(1);
    }
    // Matches the log text word for word. If that wording changes, the checks that expect a tap
    // fail, but those that expect none would go on passing.
    static bool Tapped(const hw::LogCapture& log, const std::string& name) {
        return log.Contains("InteractableItem: " + name + " has no ItemScript");
    }
};

TEST_F(TouchInputTest, UnderFiftyPixelsIsATapFiftyIsASwipe) {
    Tappable("Cup", 2);
    Steps(1);
    struct Case {
        float travel;
        // The limit itself is not a tap: 49 pixels still counts, 50 no longer does.
        bool tap;
    } cases[] = {{0, true}, {49, true}, {50, false}, {120, false}};
    for (const Case& c : cases) {
        // A fresh capture for each case, so a tap logged by an earlier one cannot be mistaken for
        // this one.
        hw::LogCapture log;
        Swipe(c.travel);
        EXPECT_EQ(Tapped(log, "Cup"), c.tap) << "travel " << c.travel;
    }
}

TEST_F(TouchInputTest, NearestHitDecidesAndFourUnitsIsTheReach) {
    // The wall is not interactable yet lies in front, so the tap must end there and not pass
    // through to the item behind.
    Box("Wall", {0, 0, 1.5f}, {1, 1, 0.2f});
    Tappable("Behind", 2.5f);
    Tappable("Far", 6);
    Steps(1);
    {
        hw::LogCapture log;
        Swipe(0);
        EXPECT_FALSE(Tapped(log, "Behind"));
    }
    // Boxes are taken away from the front, so each round tests the next one: first the wall at
    // 1.5, then "Behind" at 2.5, until only "Far" at 6 is left, beyond the reach of 4.
    world.Destroy(world.Find("Wall"));
    Steps(2);
    {
        hw::LogCapture log;
        Swipe(0);
        EXPECT_TRUE(Tapped(log, "Behind"));
    }
    world.Destroy(world.Find("Behind"));
    Steps(2);
    hw::LogCapture log;
    Swipe(0);
    EXPECT_FALSE(Tapped(log, "Far"));
}

TEST_F(TouchInputTest, AFingerOnAnOnScreenButtonIsTheButtonsAndOnAPictureTheWorlds) {
    // Added in this test alone; the fixture leaves it out, so the other tests run with no
    // on-screen elements to claim a touch.
    world.AddSystem<hw::UISystem>(world);
    Tappable("Cup", 2);
    auto* canvas = world.CreateObject("Canvas")->AddComponent<hw::Canvas>();
    const struct {
        bool button;
        bool tap;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        // Over the middle of the screen, in front of the cup.
        hw::SceneObject* over = world.CreateObject("Over", canvas->transform());
        over->AddComponent<hw::RectTransform>()->SetSizeDelta({200, 200});
        over->AddComponent<hw::Image>();
        // The Button is the sole difference between the two cases: the same image without it lets
        // the tap through to the cup.
        if (c.button) over->AddComponent<hw::Button>();
        Steps(1);
        hw::LogCapture log;
        Swipe(0);
        EXPECT_EQ(Tapped(log, "Cup"), c.tap) << (c.button ? "button" : "picture");
        // Removed before the next round, or the button would still cover the cup when the plain
        // picture is tried.
        world.Destroy(over);
        Steps(1);
    }
}

TEST_F(TouchInputTest, OnlyTheFirstFingerCounts) {
    Tappable("Cup", 2);
    Steps(1);
    hw::LogCapture log;
    // Finger 0 holds; finger 1 taps and lifts: no tap, and finger 0's start is kept.
    Touch(hw::InputEventType::TouchDown, centre, 0);
    Touch(hw::InputEventType::TouchDown, centre + hw::Vector2(300, 0), 1);
    Touch(hw::InputEventType::TouchUp, centre + hw::Vector2(300, 0), 1);
    Steps(1);
    EXPECT_FALSE(Tapped(log, "Cup"));
    // Had finger 1 replaced the start, finger 0's lift at the centre would measure 300 pixels and
    // count as a swipe. With its own start kept, it measures 0 and is a tap.
    EXPECT_EQ(handler->touchStartPos, centre);
    Touch(hw::InputEventType::TouchUp, centre, 0);
    Steps(1);
    EXPECT_TRUE(Tapped(log, "Cup"));
}

TEST_F(TouchInputTest, TapsWaitWhileTheComputerIsUpAndOneSecondAfter) {
    Tappable("Cup", 2);
    Steps(1);
    manager->IsPanelActive = true;
    {
        hw::LogCapture log;
        Swipe(0);
        EXPECT_FALSE(Tapped(log, "Cup"));
    }
    manager->ExitComputerFromCartPanel();
    // These 40 steps and the swipe's four must still fall within the second, and the 20 further
    // down must carry it past the end. A different step length would upset both.
    Steps(40);
    {
        hw::LogCapture log;
        Swipe(0);
        EXPECT_FALSE(Tapped(log, "Cup")) << "still within the second after leaving";
    }
    Steps(20);
    hw::LogCapture log;
    Swipe(0);
    EXPECT_TRUE(Tapped(log, "Cup"));
}

TEST_F(TouchInputTest, ASecondHandlerRemovesItsOwnObject) {
    world.BeginConstruction();
    hw::SceneObject* second = world.CreateObject("Input2");
    second->AddComponent<InputHandler>();
    // The second object is expected to be gone after a step, so it is watched through a Ref and
    // not through the raw pointer.
    hw::Ref<hw::SceneObject> ref = second;
    world.EndConstruction();
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(InputHandler::Instance.Get(), handler);
}

TEST_F(TouchInputTest, VirtualButtonEdgesShowInTheFrameAfterOnly) {
    Hestrel::VirtualButton button("Fire");
    EXPECT_FALSE(button.GetButtonDown());
    EXPECT_FALSE(button.GetButtonUp());
    button.Press();
    EXPECT_TRUE(button.GetButton());
    // The held state changes at once, but the edge is reported one frame later, so code sees it in
    // the next frame whatever the order of updates.
    EXPECT_FALSE(button.GetButtonDown());
    Steps(1);
    // If this press counted as a new one, the edge would move on a frame: the check right below
    // would fail, and so would the one after the next step.
    button.Press();  // pressing again does not renew the edge
    EXPECT_TRUE(button.GetButtonDown());
    Steps(1);
    EXPECT_FALSE(button.GetButtonDown());
    button.Release();
    EXPECT_FALSE(button.GetButton());
    EXPECT_FALSE(button.GetButtonUp());
    Steps(1);
    EXPECT_TRUE(button.GetButtonUp());
    Steps(1);
    EXPECT_FALSE(button.GetButtonUp());
}

}  // namespace

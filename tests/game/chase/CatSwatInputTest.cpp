// The swat through the input layer: the swat key, a click on the scene, and a locked
// pointer swat; a press on an on-screen button, a finger, or a cat that is out cold does
// not.

#include <gtest/gtest.h>

#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/game/chase/ChaseRig.h"

#include "game/chase/BrokenItem.h"
#include "game/chase/CatSwatInput.h"
#include "game/core/SaveKeys.h"

namespace {

using hw::Vector3;

// The swatter built here is a body of its own, apart from the Cat object that the rig's Granny()
// creates for her to hunt. Its controller is also separate from the rig's catController, so a test
// that disables the cat must use this fixture's controller.
class CatSwatInputTest : public chasetest::ChaseRig {
protected:
    CatSwatInputTest() {
        world.AddSystem<hw::InputSystem>();
        world.AddSystem<hw::UISystem>(world);
        // The two stand at opposite corners, about 22.6 units apart, while the swatter and the
        // plate are near the origin.
        Granny({-8, 0, -8}, {8, 0, 8});

        // A button in the lower-left 200 x 200 pixels of the screen.
        auto* canvas = world.CreateObject("Canvas")->AddComponent<hw::Canvas>();
        hw::SceneObject* button = world.CreateObject("Button", canvas->transform());
        auto* rect = button->AddComponent<hw::RectTransform>();
        // With anchors and pivot all at the corner, the button covers pixels 0 to 200 on both
        // axes: a press at (100, 100) lands in its middle and one at (640, 360) well outside.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 200});
        button->AddComponent<hw::Image>();

        // The cat's eye 1 unit before a kitchen plate.
        hw::SceneObject* body = world.CreateObject("Swatter");
        hw::SceneObject* eye = world.CreateObject("Eye", body->transform());
        eye->transform()->SetPosition({0, 1, 0});
        controller = body->AddComponent<Hestrel::FirstPersonController>();
        controller->Camera = eye;
        swat = body->AddComponent<CatSwatInput>();
        swat->controller = controller;

        // The plate is level with the eye. Its centre is 1 unit away and its radius 0.2, so the
        // near surface is 0.8 from the eye.
        hw::SphereCollider* c = Sphere("Plate", {0, 1, 1}, 0.2f);
        Body(c, false, false);
        c->gameObject()->AddComponent<hw::MeshRenderer>();
        plate = c->gameObject()->AddComponent<BrokenItem>();
        plate->brokenPlateTemplate = hw::AssetRef<hw::Template>("chase-test/Pieces", PiecesTemplate());
        plate->objectLocation = "Kitchen";
        Frames(1);
    }
    // The lock state is static and the case table ends with the pointer locked, so without this
    // reset the next test in the process would inherit it.
    ~CatSwatInputTest() override { hw::Cursor::SetLockState(hw::CursorLockMode::None); }

    int Broken() const { return hw::PlayerPrefs::GetInt(game::SaveKeys::BrokenObjects, 0); }

    Hestrel::FirstPersonController* controller = nullptr;
    CatSwatInput* swat = nullptr;
    BrokenItem* plate = nullptr;
};

TEST_F(CatSwatInputTest, SwatsFromTheKeyTheSceneAndALockedPointerButNotFromTheUI) {
    struct Case {
        const char* what;
        hw::CursorLockMode cursor;
        void (*press)();
        bool swats;
    } cases[] = {
        {"the swat key", hw::CursorLockMode::None, [] { hw::ScriptedInput::KeyPress("F"); }, true},
        {"a click on the scene", hw::CursorLockMode::None, [] { hw::ScriptedInput::Click(640, 360); }, true},
        {"a click on the button", hw::CursorLockMode::None, [] { hw::ScriptedInput::Click(100, 100); }, false},
        {"a locked click", hw::CursorLockMode::Locked, [] { hw::ScriptedInput::Click(100, 100); }, true},
        {"a finger on the button", hw::CursorLockMode::Locked, [] { hw::ScriptedInput::Tap(100, 100); }, false},
        // A finger swats through the crockery's tap target instead (see the chase scenarios).
        {"a finger on the scene", hw::CursorLockMode::Locked, [] { hw::ScriptedInput::Tap(640, 360); }, false},
    };
    for (const Case& c : cases) {
        hw::Cursor::SetLockState(c.cursor);
        const int before = Broken();
        c.press();
        Seconds(0.7);  // the strike lands half a second after the swat
        EXPECT_EQ(Broken(), before + (c.swats ? 1 : 0)) << c.what;
        Seconds(10.5);  // the plate is back whole
        ASSERT_FALSE(plate->GetComponent<hw::Rigidbody>()->isKinematic()) << c.what;
    }
}

TEST_F(CatSwatInputTest, AKnockedOutCatCannotSwat) {
    // Only the controller is switched off; the swat component stays enabled and must notice by
    // itself.
    controller->SetEnabled(false);
    hw::ScriptedInput::KeyPress("F");
    hw::ScriptedInput::Click(640, 360);
    // As long as a real strike would need, so a count of 0 means no swat began, not that one is
    // still on its way.
    Seconds(0.7);
    EXPECT_EQ(Broken(), 0);
    // The counter-check: the same key now breaks the plate, which shows that the disabled
    // controller was what held the swat back.
    controller->SetEnabled(true);
    hw::ScriptedInput::KeyPress("F");
    Seconds(0.7);
    EXPECT_EQ(Broken(), 1);
}

}  // namespace

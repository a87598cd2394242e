#pragma once
// A world with input and UI systems on an 800 x 600 screen, and helpers that
// build canvases and elements placed in their parent's pixels.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/touchcontrols/TouchControlTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {

class UITest : public WorldTest {
protected:
    hw::UISystem* ui = nullptr;

    void SetUp() override {
        hw::Screen::SetSize(800, 600);
        hw::RegisterInputTypes();
        hw::RegisterTouchControlTypes();
        hw::RegisterUITypes();
        world.AddSystem<hw::InputSystem>();
        ui = &world.AddSystem<hw::UISystem>(world);
    }
    void TearDown() override { hw::Screen::SetSize(1280, 720); }

    hw::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* c = world.CreateObject(name)->AddComponent<hw::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element whose lower-left corner is (x, y) in its parent's rect, w x h.
    hw::RectTransform* Element(const std::string& name, hw::Component* parent, float x, float y,
                               float w, float h) {
        hw::SceneObject* o = world.CreateObject(name, parent->transform());
        auto* r = o->AddComponent<hw::RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta({w, h});
        r->SetAnchoredPosition({x, y});
        return r;
    }

    template <class T>
    T* Add(hw::Component* on) {
        return on->gameObject()->AddComponent<T>();
    }

    // Presses and releases the mouse at a screen point.
    void Click(float x, float y) {
        hw::ScriptedInput::Click(x, y);
        Frames(2);
    }
};

}  // namespace hwtest

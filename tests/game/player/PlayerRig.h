/*
 * Builds the state that the player tests start from and gives them handles to drive and inspect
 * it. The constructor registers the types and fills the static instance slots before any part of
 * the player exists. A test then calls Rig, which puts the controllers on a body, hangs the eye
 * under it and connects their fields by hand. After that the test steers through Keys() and the
 * camera script's fields, steps the world and reads the results from the pointers kept here.
 */
#pragma once
// A world with physics and the input layer, stepped at 60 frames a second, with the
// player's rig and the managers it reaches through their slots. The managers sit on an
// inactive object: their slots are filled by hand and their own hooks never run, so these
// tests see only the player's code.

#include <string>

#include "platform/app/PlatformTypes.h"
#include "platform/console/ConsoleHooks.h"
#include "platform/input/ConsoleInput.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include "game/GameTypes.h"
#include "game/chase/GameMechanics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/store/AudioControls.h"
#include "game/store/GameManager.h"
#include "game/tasks/TaskManager.h"
#include "game/world/DayNightManager.h"

namespace playertest {

class RigTest : public hwtest::PhysicsTest {
protected:
    RigTest() {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        hw::RegisterPlatformTypes();
        game::RegisterGameTypes();
        world.AddSystem<hw::InputSystem>();
        managers = world.CreateObject("Managers");
        // This has to come before the first Slot call: a component added to an active object could
        // wake and run its own set-up.
        managers->SetActive(false);
        Slot<Hestrel::AudioManager>(Hestrel::AudioManager::Instance);
        Slot<Hestrel::GameCanvas>(Hestrel::GameCanvas::Instance);
        Slot<Hestrel::AdvancedGameManager>(Hestrel::AdvancedGameManager::Instance);
        Slot<GameManager>(GameManager::Instance);
        Slot<GameMechanics>(GameMechanics::instance);
        Slot<InventoryManager>(InventoryManager::Instance);
        Slot<TaskManager>(TaskManager::Instance);
        Slot<AudioControls>(AudioControls::instance);
        Slot<Hestrel::DayNightManager>(Hestrel::DayNightManager::Instance);
        Slot<Hestrel::FPSHandRotator>(Hestrel::FPSHandRotator::Instance);
    }

    // The slot is assigned here because a component that never wakes cannot register itself. Slots
    // are static and outlive the test, and the next fixture's constructor points them at its own
    // managers.
    template <class T>
    T* Slot(hw::Ref<T>& slot) {
        T* c = managers->AddComponent<T>();
        slot = c;
        return c;
    }

    // The body's feet at `at`, a camera 1.6 up tagged "MainCamera".
    void Rig(hw::Vector3 at, bool withHero = false) {
        body = Object("Player", at, 8);
        body->SetTag("Player");
        controller = body->AddComponent<hw::CharacterController>();
        // Raising the capsule's centre by 1 puts the body's origin at its feet instead of its
        // middle.
        controller->SetCenter({0, 1, 0});
        eye = world.CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->transform()->SetParent(body->transform(), false);
        // The offset is local to the body, so with the feet at the origin the eye is at a height
        // of 1.6, where the tests place their targets.
        eye->transform()->SetLocalPosition({0, 1.6f, 0});
        camera = eye->AddComponent<hw::Camera>();
        look = eye->AddComponent<Hestrel::CameraScript>();
        fpc = body->AddComponent<Hestrel::FirstPersonController>();
        fpc->GroundLayers = hw::LayerMask{1};
        fpc->Camera = eye;
        if (withHero) {
            hero = body->AddComponent<Hestrel::HeroPlayerScript>();
            hero->firstPersonController = fpc;
            hero->characterController = controller;
            hero->LayersToCheck = hw::LayerMask{1};
        } else {
            // Other code still reads HeroPlayerScript::Instance, for example to ask whether a box
            // is carried, so an idle one fills the slot. The `hero` pointer stays null in this
            // case.
            Hestrel::HeroPlayerScript::Instance = managers->AddComponent<Hestrel::HeroPlayerScript>();
        }
    }

    // Down and up are sent separately, so a key stays held over as many frames as a test runs
    // between the two.
    hw::ConsoleInputSink& Keys() { return *hw::GetConsoleInputSink(); }

    // The world owns all of these. Those below are null until Rig runs, and a second call points
    // them at a new rig without removing the old one.
    hw::SceneObject* managers = nullptr;
    hw::SceneObject* body = nullptr;
    hw::SceneObject* eye = nullptr;
    hw::CharacterController* controller = nullptr;
    hw::Camera* camera = nullptr;
    Hestrel::CameraScript* look = nullptr;
    Hestrel::FirstPersonController* fpc = nullptr;
    Hestrel::HeroPlayerScript* hero = nullptr;
};

}  // namespace playertest

/*
 * Runs the main menu's panels and turns its sky. Click_PlayGame starts the Loading routine, which
 * begins a background load held short of its scene switch, plays a timed bar and then shows the
 * start button. Click_Start lets the held load switch. The two clicks share asyncLoad, which stays
 * empty until the routine has asked for the scene.
 */
#include "game/scenes/MainMenuCanvas.h"

#include <cmath>
#include <string>

#include "platform/device/Application.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Hestrel {

namespace {

constexpr float kSkyDegreesPerSecond = 0.7f;
constexpr float kProgressStep = 0.01f;

// Takes a null object and does nothing, so callers can pass an unset reference straight in.
void Show(hw::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Halves go to the even neighbour under the default rounding mode.
std::string Percent(float progress) {
    // Rounded, not cut: the bar adds up steps of 0.01 in float, and a sum a hair under 1 must
    // still read 100%, where truncation would give 99%.
    return std::to_string(static_cast<long>(std::nearbyint(progress * 100))) + "%";
}

}  // namespace

void MainMenuCanvas::Bind(hw::TypeBuilder<MainMenuCanvas>& b) {
    b.Field("SceneName_GamePlay", &MainMenuCanvas::SceneName_GamePlay);
    b.Field("Panel_MainMenu", &MainMenuCanvas::Panel_MainMenu).Required();
    b.Field("Panel_Settings", &MainMenuCanvas::Panel_Settings).Required();
    b.Field("image_Progress", &MainMenuCanvas::image_Progress).Required();
    b.Field("Panel_Loading", &MainMenuCanvas::Panel_Loading).Required();
    b.Field("text_Progress", &MainMenuCanvas::text_Progress).Required();
    b.Field("ButtonStart", &MainMenuCanvas::ButtonStart).Required();
    b.Field("progress", &MainMenuCanvas::progress);
    // asyncLoad (std::shared_ptr<hw::AsyncOperation>) is run-time state with no scene form.
    b.Method("Click_PlayGame", &MainMenuCanvas::Click_PlayGame);
    b.Method("Click_Start", &MainMenuCanvas::Click_Start);
    b.Method("Click_Settings", &MainMenuCanvas::Click_Settings);
    b.Method("Click_Close_Settings", &MainMenuCanvas::Click_Close_Settings);
    b.Method("Click_Exit", &MainMenuCanvas::Click_Exit);
}

void MainMenuCanvas::Start() {
    // The waits in Loading run on game time, so a scale left at 0 by another scene would stall
    // them.
    hw::Time::SetTimeScale(1);
}

void MainMenuCanvas::Update() {
    const auto& sky = hw::RenderSettings::skybox();
    if (!sky) return;
    // Kept within a turn so the angle never loses precision in a long stay.
    float angle = sky->GetFloat("_Rotation") + hw::Time::deltaTime() * kSkyDegreesPerSecond;
    sky->SetFloat("_Rotation", std::fmod(angle, 360.0f));
}

void MainMenuCanvas::Click_PlayGame() {
    // A second press while loading would start a second load behind the first.
    if (loading) return;
    // Stays set from here on, so the routine runs once for this component; progress is not wound
    // back either.
    loading = true;
    Show(Panel_MainMenu.Get(), false);
    StartRoutine(Loading());
}

hw::Routine MainMenuCanvas::Loading() {
    Show(Panel_Loading.Get(), true);
    co_await hw::WaitForSeconds{1};

    asyncLoad = hw::SceneManager::LoadSceneAsync(SceneName_GamePlay);
    // Without this the scene would switch by itself once loaded, before the player presses start.
    // When the load could not begin, the bar still runs to its end and Click_Start then only logs
    // a warning.
    if (asyncLoad)
        asyncLoad->SetAllowSceneActivation(false);
    else
        hw::Debug::LogError("MainMenuCanvas: the scene '" + SceneName_GamePlay + "' cannot be loaded");

    while (progress <= 1) {
        if (auto* bar = image_Progress.Get()) bar->SetFillAmount(progress);
        if (auto* label = text_Progress.Get()) label->text = Percent(progress);
        progress += kProgressStep;
        co_await hw::WaitForSeconds{kProgressStep};
    }

    Show(ButtonStart.Get(), true);
    // The label's parent is hidden so that whatever is grouped with the label goes too; a label
    // with no parent hides only itself.
    if (auto* label = text_Progress.Get()) {
        hw::Transform* parent = label->transform()->parent();
        Show(parent ? parent->gameObject() : label->gameObject(), false);
    }
}

void MainMenuCanvas::Click_Start() {
    // Empty before Loading has asked for the scene, and also after a load that could not begin.
    if (!asyncLoad) {
        hw::Debug::LogWarning("MainMenuCanvas: start pressed with nothing loading");
        return;
    }
    asyncLoad->SetAllowSceneActivation(true);
}

void MainMenuCanvas::Click_Settings() {
    Show(Panel_Settings.Get(), true);
    Show(Panel_MainMenu.Get(), false);
}

void MainMenuCanvas::Click_Close_Settings() {
    Show(Panel_Settings.Get(), false);
    Show(Panel_MainMenu.Get(), true);
}

void MainMenuCanvas::Click_Exit() {
    hw::Application::Quit();
}

}  // namespace Hestrel

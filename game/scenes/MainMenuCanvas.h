#pragma once
// MainMenuCanvas: main, settings and loading panels; loads the gameplay scene in the
// background behind a timed progress bar and switches to it on start.
//
// The bar is timed by its own loop (101 steps of 0.01, from 0% to 100%), not by the
// load: the start button may show before the scene is ready, and a press then switches
// as soon as the load finishes. The loading routine belongs to this component, so it
// must sit on an object that stays active while its panels come and go.

#include <memory>
#include <string>

#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

namespace hw {
class AsyncOperation;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class MainMenuCanvas : public hw::Component {
public:
    std::string SceneName_GamePlay = "";
    hw::Ref<hw::SceneObject> Panel_MainMenu;
    hw::Ref<hw::SceneObject> Panel_Settings;
    hw::Ref<hw::Image> image_Progress;
    hw::Ref<hw::SceneObject> Panel_Loading;
    hw::Ref<hw::Text> text_Progress;
    hw::Ref<hw::SceneObject> ButtonStart;
    float progress = 0;
    std::shared_ptr<hw::AsyncOperation> asyncLoad;

    void Click_PlayGame();
    void Click_Start();
    void Click_Settings();
    void Click_Close_Settings();
    void Click_Exit();

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<MainMenuCanvas>& b);

private:
    hw::Routine Loading();
    bool loading = false;
};

}  // namespace Hestrel

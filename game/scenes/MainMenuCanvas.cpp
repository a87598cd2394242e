#include "game/scenes/MainMenuCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Hestrel {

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

}  // namespace Hestrel

#include "game/scenes/WindowCheck.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

#include "game/scenes/NavmeshPathDraw.h"
#include "game/store/GameManager.h"

void WindowCheck::Bind(hw::TypeBuilder<WindowCheck>& b) {
    b.Field("cameraTransform", &WindowCheck::cameraTransform).Required();
    b.Field("windowViewPositions", &WindowCheck::windowViewPositions);
    b.Field("windowTriggers", &WindowCheck::windowTriggers);
    b.Field("instructionText", &WindowCheck::instructionText).Required();
    b.Field("LoadingScreen", &WindowCheck::LoadingScreen).Required();
    b.Field("currentWindowIndex", &WindowCheck::currentWindowIndex);
    b.Field("isChecking", &WindowCheck::isChecking);
    b.Field("pathdraw", &WindowCheck::pathdraw).Required();
    b.Singleton<GameManager>();
}

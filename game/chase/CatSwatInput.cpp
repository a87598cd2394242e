#include "game/chase/CatSwatInput.h"

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/UISystem.h"

#include "game/player/FirstPersonController.h"

void CatSwatInput::Bind(hw::TypeBuilder<CatSwatInput>& b) {
    b.Field("controller", &CatSwatInput::controller).Required();
    b.Field("swatKey", &CatSwatInput::swatKey);
    b.Field("swatOnPointer", &CatSwatInput::swatOnPointer);
}

void CatSwatInput::Update() {
    Hestrel::FirstPersonController* cat = controller.Get();
    if (!cat || !cat->enabled()) return;
    const bool byKey = swatKey != hw::KeyCode::None && hw::Input::GetKeyDown(swatKey);
    const bool byPointer = swatOnPointer && hw::Input::GetMouseButtonDown(0) && PointerOnScene();
    if (byKey || byPointer) cat->Attack();
}

bool CatSwatInput::PointerOnScene() const {
    // A finger holds the primary button too: its tap is the button's or the tap target's.
    if (hw::Input::touchCount() > 0) return false;
    const hw::UISystem* ui = hw::UISystem::Of(*this);
    // A locked pointer points at no button: every click is a swat.
    if (hw::Cursor::lockState() == hw::CursorLockMode::Locked || !ui) return true;
    const hw::Vector3 at = hw::Input::mousePosition();
    return !ui->IsPointerOverUI({at.x, at.y});
}

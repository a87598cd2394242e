#include "game/hud/GameCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/NoteScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/MechanicSelectionManager.h"

namespace Hestrel {

void GameCanvas::Bind(hw::TypeBuilder<GameCanvas>& b) {
    b.Field("Panel_WarningPanel", &GameCanvas::Panel_WarningPanel).Required();
    b.Field("layerMaskForInteract", &GameCanvas::layerMaskForInteract);
    b.Field("Panel_GameUI", &GameCanvas::Panel_GameUI).Required();
    b.Field("Panel_Pause", &GameCanvas::Panel_Pause).Required();
    b.Field("Panel_Settings", &GameCanvas::Panel_Settings).Required();
    b.Field("Panel_Inventory", &GameCanvas::Panel_Inventory).Required();
    b.Field("Panel_Note", &GameCanvas::Panel_Note).Required();
    b.Field("Panel_Note_Text", &GameCanvas::Panel_Note_Text).Required();
    b.Field("Panel_GameOver", &GameCanvas::Panel_GameOver).Required();
    b.Field("Image_Sprite_Blood", &GameCanvas::Image_Sprite_Blood).Required();
    b.Field("Image_Health", &GameCanvas::Image_Health).Required();
    b.Field("Image_Stamina", &GameCanvas::Image_Stamina).Required();
    b.Field("Text_Info", &GameCanvas::Text_Info).Required();
    b.Field("LastClickedArea", &GameCanvas::LastClickedArea);
    b.Field("CurrentNote", &GameCanvas::CurrentNote);
    b.Field("isGameOver", &GameCanvas::isGameOver);
    b.Field("isPaused", &GameCanvas::isPaused);
    b.Field("Crosshair", &GameCanvas::Crosshair).Required();
    b.Field("Text_Money", &GameCanvas::Text_Money).Required();
    b.Field("Text_Experience", &GameCanvas::Text_Experience).Required();
    b.Field("Text_RepairGrabHint", &GameCanvas::Text_RepairGrabHint).Required();
    b.Field("MapPanel", &GameCanvas::MapPanel).Required();
    b.Field("MapPanelCamera", &GameCanvas::MapPanelCamera).Required();
    b.Field("Panel_SpendGetNotification", &GameCanvas::Panel_SpendGetNotification).Required();
    b.Field("Text_SpendGetNotification", &GameCanvas::Text_SpendGetNotification).Required();
    // i (hw::RoutineHandle) is run-time state with no scene form.
    b.Field("color_positive", &GameCanvas::color_positive);
    b.Field("color_negative", &GameCanvas::color_negative);
    b.Method("UpdateStatus", &GameCanvas::UpdateStatus);
    b.Method("UpdateHealth", &GameCanvas::UpdateHealth);
    b.Method("UpdateStamina", &GameCanvas::UpdateStamina);
    b.Method("Hide_Warning", &GameCanvas::Hide_Warning);
    b.Method("Show_WarningShort", &GameCanvas::Show_WarningShort);
    b.Method("ShowHint", &GameCanvas::ShowHint);
    b.Method("Show_GrabbingHint", &GameCanvas::Show_GrabbingHint);
    b.Method("Show_RepareHint", &GameCanvas::Show_RepareHint);
    b.Method("Hide_GrabbingHint", &GameCanvas::Hide_GrabbingHint);
    b.Method("Hide_RepareHint", &GameCanvas::Hide_RepareHint);
    b.Method("Hide_Warning_Not", &GameCanvas::Hide_Warning_Not);
    b.Method("Show_SpendGet", &GameCanvas::Show_SpendGet);
    b.Method("Show_Blood_Effect", &GameCanvas::Show_Blood_Effect);
    b.Method("Blink", &GameCanvas::Blink);
    b.Method("Show_GameUI", &GameCanvas::Show_GameUI);
    b.Method("Hide_GameUI", &GameCanvas::Hide_GameUI);
    b.Method("Show_Inventory", &GameCanvas::Show_Inventory);
    b.Method("Hide_Inventory", &GameCanvas::Hide_Inventory);
    b.Method("Show_Panel_SellerShop", &GameCanvas::Show_Panel_SellerShop);
    b.Method("Hide_Panel_SellerShop", &GameCanvas::Hide_Panel_SellerShop);
    b.Method("Show_Note", &GameCanvas::Show_Note);
    b.Method("Hide_Note", &GameCanvas::Hide_Note);
    b.Method("Click_ShowNote", &GameCanvas::Click_ShowNote);
    b.Method("Click_Pause", &GameCanvas::Click_Pause);
    b.Method("Click_Continue", &GameCanvas::Click_Continue);
    b.Method("Click_Settings", &GameCanvas::Click_Settings);
    b.Method("Click_Close_Settings", &GameCanvas::Click_Close_Settings);
    b.Method("Click_BacktoMenu", &GameCanvas::Click_BacktoMenu);
    b.Method("Click_Restart", &GameCanvas::Click_Restart);
    b.Method("Show_GameOverPanel", &GameCanvas::Show_GameOverPanel);
    b.Singleton<AdvancedGameManager>();
    b.Singleton<HeroPlayerScript>();
    b.Singleton<FirstPersonController>();
    b.Singleton<CameraScript>();
    b.Singleton<MechanicSelectionManager>();
    b.Singleton<InventoryManager>();
    b.Singleton<AudioManager>();
}

}  // namespace Hestrel

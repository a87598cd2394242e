#include "game/store/GameManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void GameManager::Bind(hw::TypeBuilder<GameManager>& b) {
    b.Field("TempGo", &GameManager::TempGo);
    b.Field("MainPlayerCamera", &GameManager::MainPlayerCamera).Required();
    b.Field("WholePlayerObject", &GameManager::WholePlayerObject).Required();
    b.Field("TouchControls", &GameManager::TouchControls).Required();
    b.Field("TouchControls_Canvas", &GameManager::TouchControls_Canvas).Required();
    b.Field("ObjectiveCanvas", &GameManager::ObjectiveCanvas).Required();
    b.Field("Ad_Panel", &GameManager::Ad_Panel).Required();
    b.Field("CashTxts", &GameManager::CashTxts);
    b.Field("InteractionButton", &GameManager::InteractionButton).Required();
    b.Field("InformationTextHolder", &GameManager::InformationTextHolder).Required();
    b.Field("InformationTextHolder_Cart", &GameManager::InformationTextHolder_Cart).Required();
    b.Field("IsPanelActive", &GameManager::IsPanelActive);
    b.Field("AdHide", &GameManager::AdHide).Required();
    b.Field("SpawnPos", &GameManager::SpawnPos).Required();
    b.Field("KitchenObjects", &GameManager::KitchenObjects);
    b.Field("RoofObjects", &GameManager::RoofObjects);
    b.Field("LivingRoomObjects", &GameManager::LivingRoomObjects);
    b.Field("rewardHintButton", &GameManager::rewardHintButton).Required();
    b.Field("SpawnPositions", &GameManager::SpawnPositions);
    b.Field("ComputerMainScreen", &GameManager::ComputerMainScreen).Required();
    b.Field("ComputerCartScreen", &GameManager::ComputerCartScreen).Required();
    // highlightRoutine (hw::RoutineHandle) is run-time state with no scene form.
    b.Field("adInterval", &GameManager::adInterval);
    b.Field("countdownDuration", &GameManager::countdownDuration);
    b.Field("isRunning", &GameManager::isRunning);
    b.Method("AddCash", &GameManager::AddCash);
    b.Method("AddCashRandom", &GameManager::AddCashRandom);
    b.Method("RemoveCash", &GameManager::RemoveCash);
    b.Method("ShowMessage", &GameManager::ShowMessage);
    b.Method("ShowMessageCartScreen", &GameManager::ShowMessageCartScreen);
    b.Method("ShowKitchenObjects", &GameManager::ShowKitchenObjects);
    b.Method("ShowRoofObjects", &GameManager::ShowRoofObjects);
    b.Method("ShowLivingRoomObjects", &GameManager::ShowLivingRoomObjects);
    b.Method("ExitComputerFromCartPanel", &GameManager::ExitComputerFromCartPanel);
    b.Method("StartAdCycle", &GameManager::StartAdCycle);
    b.Method("StopAdCycle", &GameManager::StopAdCycle);
    b.Method("DelayForPaneldeactivate", &GameManager::DelayForPaneldeactivate);
}

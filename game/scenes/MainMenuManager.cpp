#include "game/scenes/MainMenuManager.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void MainMenuManager::Bind(hw::TypeBuilder<MainMenuManager>& b) {
    b.Field("CashText", &MainMenuManager::CashText).Required();
    b.Field("LoadingScreenPanel", &MainMenuManager::LoadingScreenPanel).Required();
    b.Field("name1", &MainMenuManager::name1).Required();
    b.Method("startGame", &MainMenuManager::startGame);
    b.Method("GetCoins", &MainMenuManager::GetCoins);
    b.Method("OpenLink", &MainMenuManager::OpenLink);
}

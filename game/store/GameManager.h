#pragma once
// GameManager: the gameplay scene's own manager: the cash wallet and its labels, floating
// messages, the scene objects others switch, room highlights and the timed interstitial
// cycle with its countdown.

#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

namespace hw {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class GameManager : public hw::Component {
public:
    static inline hw::Ref<GameManager> Instance;

    hw::Ref<hw::SceneObject> TempGo;
    hw::Ref<hw::SceneObject> MainPlayerCamera;
    hw::Ref<hw::SceneObject> WholePlayerObject;
    hw::Ref<hw::SceneObject> TouchControls;
    hw::Ref<hw::SceneObject> TouchControls_Canvas;
    hw::Ref<hw::SceneObject> ObjectiveCanvas;
    hw::Ref<hw::SceneObject> Ad_Panel;
    std::vector<hw::Ref<hw::Text>> CashTxts;
    hw::Ref<hw::SceneObject> InteractionButton;
    hw::Ref<hw::SceneObject> InformationTextHolder;
    hw::Ref<hw::SceneObject> InformationTextHolder_Cart;
    bool IsPanelActive = false;
    hw::Ref<hw::SceneObject> AdHide;
    hw::Ref<hw::Transform> SpawnPos;
    std::vector<hw::Ref<hw::SceneObject>> KitchenObjects;
    std::vector<hw::Ref<hw::SceneObject>> RoofObjects;
    std::vector<hw::Ref<hw::SceneObject>> LivingRoomObjects;
    hw::Ref<hw::Button> rewardHintButton;
    std::vector<hw::Ref<hw::Transform>> SpawnPositions;
    hw::Ref<hw::SceneObject> ComputerMainScreen;
    hw::Ref<hw::SceneObject> ComputerCartScreen;

private:
    hw::RoutineHandle highlightRoutine;

public:
    float adInterval = 42;
    float countdownDuration = 3;

private:
    bool isRunning = false;

public:
    void AddCash(int value);
    void AddCashRandom();
    void RemoveCash(int value);
    void ShowMessage(std::string message);
    void ShowMessageCartScreen(std::string message);
    void ShowKitchenObjects();
    void ShowRoofObjects();
    void ShowLivingRoomObjects();
    void ExitComputerFromCartPanel();
    // While a full-screen store is up, a mouse player's pointer is free on it and the
    // player and the view hold still; leaving gives the look and the walk back.
    static void HoldPlayerForScreen(bool hold);
    void StartAdCycle();
    void StopAdCycle();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<GameManager>& b);

private:
    void DelayForPaneldeactivate();
    void ShowRoom(const std::vector<hw::Ref<hw::SceneObject>>& objects);
    void ShowFloatingMessage(hw::SceneObject* holder, const std::string& message);
    hw::Routine HighlightRoom(std::vector<hw::Ref<hw::SceneObject>> objects, float seconds);
    hw::Routine AdCycle();

    hw::RoutineHandle adRoutine;
};

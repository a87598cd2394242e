#pragma once
// MainMenuManager: the main menu's cash label and name field, the first-run cash, free
// coins, links, and loading "Gameplay" after its loading screen.
//
// OpenLink takes either the name of a menu link of the settings file ("rate_us"), which
// opens the address configured there, or a literal http(s) address. Anything else, or a
// name whose address is empty, is logged and opens nothing.
//
// Once the loading screen of startGame has been seen to its end, later starts read
// "Gameplay" behind it, and any key or touch goes in as soon as it is ready.
//
// With a renovation in the saves, the menu shows it (its day, tasks done and money) with
// Continue and New game; New game asks first (Panel_NewGame, which Escape closes too) and
// then clears the renovation, keeping the settings, and starts the house afresh. A save this
// version refused is explained in SaveNotice.

#include <string>

#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

#include "game/scenes/SkippableWait.h"

namespace hw {
class InputField;
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class MainMenuManager : public hw::Component {
public:
    static inline hw::Ref<MainMenuManager> Instance;

    hw::Ref<hw::Text> CashText;
    hw::Ref<hw::SceneObject> LoadingScreenPanel;
    hw::Ref<hw::InputField> name1;
    hw::Ref<hw::SceneObject> skipHint;  // on the loading screen, while a press would skip
    hw::Ref<hw::SceneObject> Renovation;
    hw::Ref<hw::Text> RenovationSummary;
    hw::Ref<hw::SceneObject> SaveNotice;
    hw::Ref<hw::Text> SaveNoticeText;
    hw::Ref<hw::SceneObject> Panel_NewGame;

    void startGame();
    void GetCoins();
    void OpenLink(std::string url);
    void Click_Continue();
    void Click_NewGame();
    void Click_ConfirmNewGame();
    void Click_CancelNewGame();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void Bind(hw::TypeBuilder<MainMenuManager>& b);

private:
    hw::Routine LoadGameplay();
    void ShowRenovation();

    SkippableWait skip_;  // leads to "Gameplay"
};

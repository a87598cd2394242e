#pragma once
// AdvancedGameManager: the player's money, experience and profile name (kept in the saved
// settings, mirrored in playerValues), the shared input Mode and the three key bindings every
// interaction reads. A binding left unset is KeyCode::None and never fires.

#include <string>

#include "platform/input/KeyCode.h"
#include "platform/objects/Component.h"

#include "game/core/CollactableType.h"
#include "game/core/Mode.h"
#include "game/core/PlayerValues.h"
#include "game/core/SaveKeys.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class AdvancedGameManager : public hw::Component {
public:
    static inline hw::Ref<AdvancedGameManager> Instance;

    hw::Ref<hw::SceneObject> CameraMain;
    PlayerValues playerValues;
    Mode CurrentMode = Mode::Free;
    int StartingMoneyAmount = game::SaveKeys::StartingMoney;
    int StartingExpAmount = game::SaveKeys::StartingExperience;
    hw::KeyCode InteractingKey = hw::KeyCode::None;
    hw::KeyCode RepairingKey = hw::KeyCode::None;
    hw::KeyCode GrabbingKey = hw::KeyCode::None;

    void UpdatePlayerValues();
    void Set_ProfileName(std::string Name);
    // Spend and Get read the stored figure, change it, write it back and flush at
    // once, so a change survives a kill right after. The stored figure clamps at the
    // int range instead of overflowing.
    // Takes money without checking the balance: callers check first, and a spend
    // past the balance stores a negative one.
    void Spend(int price);
    // Credits money (with the pop-up) or, for any other type, experience (without).
    void Get(CollactableType type, int amount);
    void DailyStart();

    void Awake() override;
    void Start() override;

    static void Bind(hw::TypeBuilder<AdvancedGameManager>& b);
};

}  // namespace Hestrel

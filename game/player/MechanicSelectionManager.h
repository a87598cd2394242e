#pragma once
// MechanicSelectionManager: the tool-selection panel. Open, the player is still, the view
// frozen and the pointer free; the mode is InMechanicSelecting. Without a panel (a scene with
// no tools) it never opens.

#include <optional>

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class MechanicSelectionManager : public hw::Component {
public:
    static inline hw::Ref<MechanicSelectionManager> Instance;

    hw::Ref<hw::SceneObject> Panel_MechanicSelection;
    hw::Ref<hw::SceneObject> Button_Free;
    hw::Ref<hw::SceneObject> Button_Build;
    hw::Ref<hw::SceneObject> Button_Fix;
    hw::Ref<hw::SceneObject> Button_Clean;

    void Toogle_Panel_MechanicSelection(std::optional<bool> Forceclose = std::nullopt);
    // Choice buttons 1 to 4: free, build, fix, clean.
    void Click_Select_Mechanic(int i);

    void Awake() override;

    static void Bind(hw::TypeBuilder<MechanicSelectionManager>& b);
};

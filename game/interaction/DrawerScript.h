#pragma once
// DrawerScript: a drawer that slides open and shut, maybe locked; the item inside becomes
// reachable 1 s after it first opens.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class DrawerScript : public hw::Component {
public:
    bool isOpened = false;
    bool isLocked = false;
    int KeyID_ToOpen = 0;

private:
    float LastTimeTry = 0;

public:
    hw::Ref<hw::SceneObject> itemInDrawer;

    void Interact();
    // As a saved house had it, at once and without a sound; an open drawer's item is in reach.
    void Restore(bool locked, bool opened);

    void Start() override;

    static void Bind(hw::TypeBuilder<DrawerScript>& b);
};

}  // namespace Hestrel

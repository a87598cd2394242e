#pragma once
// CabinetScript: a cabinet that opens once and stays open, releasing the item inside.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class CabinetScript : public hw::Component {
public:
    bool isOpened = false;
    hw::Ref<hw::SceneObject> itemInCabinet;

    void Open();
    // A saved house's open cabinet, at once and without a sound, its item in reach.
    void RestoreOpened();

    void Start() override;

    static void Bind(hw::TypeBuilder<CabinetScript>& b);
};

}  // namespace Hestrel

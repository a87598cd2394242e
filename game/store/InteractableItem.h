#pragma once
// InteractableItem: a tappable object. Collected once, it is remembered under UniqueID and
// removes itself on every later load.

#include <string>

#include "platform/objects/Component.h"

namespace hw {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace hw

class InteractableItem : public hw::Component {
public:
    bool CanInteract = false;
    std::string UniqueID;
    hw::Ref<hw::ParticleSystem> ConfettiBlast;

    void Interact();
    void CollectTrash();

    void Start() override;

    static void Bind(hw::TypeBuilder<InteractableItem>& b);
};

#pragma once
// ItemScript: the one entry point for acting on an object. Interact() runs the kind's action
// on its sibling component, with a 0.5 s debounce shared by all items, then reports the verb
// and the item's name to the task chain. It also fills bins with dropped boxes.
// Everything one interaction writes to the saves is one durable save.

#include <string>

#include "platform/objects/Component.h"
#include "platform/objects/EventList.h"

#include "game/interaction/Hand_Type.h"
#include "game/interaction/InteractionType.h"
#include "game/interaction/ItemType.h"

namespace hw {
class Collider;
class Image;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class ItemScript : public hw::Component {
public:
    ItemType itemType = ItemType::Door;
    std::string Name = "";
    InteractionType interactionType = InteractionType::Grab;
    hw::EventList eventToInvokeWhenInteract;
    Hand_Type NeededHandType = Hand_Type::Any;
    bool isInteracted = false;
    hw::Ref<hw::SpriteRenderer> sprite;
    hw::Ref<hw::Image> imageToFill;  // progress ring of press-and-hold items
    float lastTime = 0;
    // Set the moment the item is spent (taken, read, cleaned, mended, binned, used): the
    // saved house leaves it out from then on.
    bool usedUp = false;

    void Interact();
    void UpdateSprite();
    void DeactivateCollidersAndRigidbody();
    void ActivateCollidersAndRigidbody();

    void OnDestroy() override;
    void OnTriggerEnter(hw::Collider* other) override;

    static void Bind(hw::TypeBuilder<ItemScript>& b);

private:
    hw::Routine SleepRoutine();
    hw::Routine OldPaperRoutine();
    // Logs when the sibling a kind needs is missing, so a bad scene shows where.
    template <class T>
    T* Sibling(const char* typeName);
};

}  // namespace Hestrel

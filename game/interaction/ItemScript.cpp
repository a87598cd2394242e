/*
 * Turns one use of an item into the action for its itemType, mostly by handing over to a more
 * specific component on the same object. Interact is the entry point: it limits the rate, runs the
 * case for the type, then switches the outline off and reports to the task manager. Sleeping and
 * old paper go on in routines after Interact has returned. Bins work differently: they react to
 * boxes that fall into their trigger. The collider and rigidbody helpers switch an item between
 * inert and loose.
 */
#include "game/interaction/ItemScript.h"

#include "platform/animation/Animation.h"
#include "platform/log/Debug.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

#include "game/core/AdvancedGameManager.h"
#include "game/core/GainScript.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/NoteScript.h"
#include "game/hud/SellerScript.h"
#include "game/interaction/BinScript.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/KeyScript.h"
#include "game/player/CameraScript.h"
#include "game/player/EnumName.h"
#include "game/player/HeroPlayerScript.h"
#include "game/store/GameManager.h"
#include "game/tasks/TaskManager.h"
#include "game/world/CivilianController.h"
#include "game/world/DayNightManager.h"

namespace Hestrel {

// Finds a component on the same object and logs an error when there is none. The result can be
// null, so callers test it before use; typeName serves only the message.
template <class T>
T* ItemScript::Sibling(const char* typeName) {
    T* sibling = gameObject()->GetComponent<T>();
    if (!sibling)
        hw::Debug::LogError("ItemScript on '" + gameObject()->name() + "' needs a " + typeName +
                            " beside it");
    return sibling;
}

namespace {

void InvokeIfSet(const hw::EventList& list) { list.Invoke(); }

void Show(const hw::Ref<hw::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ItemScript::Interact() {
    HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    float now = hw::Time::time();
    // One stamp on the hero spaces every interaction with every item.
    if (now < hero->LastInteractedTime + 0.5f) return;
    // Stamped before the item type is looked at, so a refused use, such as a bed by day, also
    // costs the half second. After a use at 10.0 the next is accepted from 10.5 on.
    hero->LastInteractedTime = now;
    GameCanvas::Instance->Hide_Warning();
    // A money bag's pay and the bag gone, a key held and its task counted: saved together.
    hw::PlayerPrefs::Batch batch;

    switch (itemType) {
        case ItemType::Door:
            if (auto* door = Sibling<DoorScript>("DoorScript")) door->TryToOpen();
            break;
        case ItemType::Key:
            // Set before the event list runs and the object is destroyed, so a handler that looks
            // at the item finds it already spent.
            usedUp = true;
            AudioManager::Instance->Play_Item_Grab();
            if (auto* key = Sibling<KeyScript>("KeyScript")) {
                key->isGrabbed = true;
                hero->Grab_Key(key->KeyID);
            }
            InvokeIfSet(eventToInvokeWhenInteract);
            // The steps after the switch still read this item's name and components, so they
            // depend on the object staying usable until Interact ends.
            hw::Destroy(gameObject());
            break;
        case ItemType::Note:
            if (auto* note = Sibling<NoteScript>("NoteScript")) {
                // The same use opens and puts away a note: the first shows it and fires the
                // events, and a use while it is being read only hides it.
                if (!note->isReading) {
                    usedUp = true;  // put away once read
                    note->Read();
                    InvokeIfSet(eventToInvokeWhenInteract);
                } else {
                    GameCanvas::Instance->Hide_Note();
                }
            }
            break;
        case ItemType::Cabinet:
            if (auto* cabinet = Sibling<CabinetScript>("CabinetScript")) cabinet->Open();
            InvokeIfSet(eventToInvokeWhenInteract);
            break;
        case ItemType::Drawer:
            if (auto* drawer = Sibling<DrawerScript>("DrawerScript")) drawer->Interact();
            InvokeIfSet(eventToInvokeWhenInteract);
            break;
        case ItemType::Box:
            if (auto* box = Sibling<BoxScript>("BoxScript")) box->Interact();
            InvokeIfSet(eventToInvokeWhenInteract);
            break;
        case ItemType::Package:
            // The events run before the box is picked up or dropped, so handlers see it as it was;
            // for ItemType::Box they run afterwards.
            InvokeIfSet(eventToInvokeWhenInteract);
            if (auto* box = Sibling<BoxScript>("BoxScript")) box->Interact();
            break;
        case ItemType::crockery:
            InvokeIfSet(eventToInvokeWhenInteract);
            // Carried when it is a loose box; the chase's crockery, with none, is only swatted.
            if (auto* box = gameObject()->GetComponent<BoxScript>()) box->Interact();
            break;
        case ItemType::MedKit:
            usedUp = true;
            AudioManager::Instance->Play_Item_Grab();
            InvokeIfSet(eventToInvokeWhenInteract);
            break;
        case ItemType::Bed: {
            DayNightManager* clock = DayNightManager::Instance.Get();
            // The clock counts seconds and the limits are hours. With sunrise at 6 and sunset at
            // 18, a time strictly between 21600 and 64800 is refused, while 64800 itself and the
            // hours after midnight are accepted.
            if (clock->time < clock->sunSetHour * 3600 && clock->time > clock->sunRiseHour * 3600) {
                GameCanvas::Instance->Show_Warning_Not("You can't go to bed before sunset!", false);
                // Returning, not breaking, skips the task checks below, so a refused sleep counts
                // towards no objective.
                return;
            }
            // The routine carries on over later frames, so the events and the task checks happen
            // as the hero lies down, not on waking.
            StartRoutine(SleepRoutine());
            InvokeIfSet(eventToInvokeWhenInteract);
            break;
        }
        case ItemType::ItemToMaintain:
            usedUp = true;
            InvokeIfSet(eventToInvokeWhenInteract);
            AudioManager::Instance->Play_Audio_PressAndHoldMaintainDone();
            hw::Destroy(gameObject());
            break;
        case ItemType::NPC:
            if (auto* civilian = Sibling<CivilianController>("CivilianController"))
                civilian->SpeakwithHero();
            break;
        case ItemType::MoneyBag:
            usedUp = true;
            if (auto* gain = Sibling<GainScript>("GainScript"))
                AdvancedGameManager::Instance->Get(CollactableType::Money, gain->amount);
            InvokeIfSet(eventToInvokeWhenInteract);
            hw::Destroy(gameObject());
            break;
        case ItemType::Seller:
            if (auto* seller = Sibling<SellerScript>("SellerScript")) seller->Talk();
            break;
        case ItemType::OldPaper:
            usedUp = true;
            InvokeIfSet(eventToInvokeWhenInteract);
            AudioManager::Instance->Play_audioClip_PaperCrease();
            isInteracted = true;
            // The routine destroys the paper about 3.1 seconds later, so usedUp is already true
            // while the object is still in the scene.
            StartRoutine(OldPaperRoutine());
            break;
        case ItemType::Flower:
            usedUp = true;
            InvokeIfSet(eventToInvokeWhenInteract);
            AudioManager::Instance->Play_Item_Grab();
            hw::Destroy(gameObject());
            break;
        case ItemType::Computer: {
            InvokeIfSet(eventToInvokeWhenInteract);
            GameManager* cash = GameManager::Instance.Get();
            if (!cash) {
                hw::Debug::LogError("ItemScript '" + Name + "': no GameManager to open the computer with");
                // Leaves the switch only, so the outline and task steps still run.
                break;
            }
            cash->IsPanelActive = true;
            Show(cash->TouchControls_Canvas, false);
            Show(cash->ComputerMainScreen, true);
            Show(cash->AdHide, true);
            GameManager::HoldPlayerForScreen(true);
            break;
        }
        // These types have no action of their own here, though the outline and task steps below
        // still apply. A bin does its work in OnTriggerEnter.
        case ItemType::None:
        case ItemType::Shop:
        case ItemType::Bin:
        case ItemType::Equipment:
            break;
    }

    if (auto* outline = gameObject()->GetComponent<hw::OutlineHighlight>()) outline->SetEnabled(false);
    // One use can meet two kinds of objective: one that names the verb, such as "Clean", and one
    // that names this particular item.
    TaskManager::Instance->CheckTask(game::EnumName(interactionType));
    TaskManager::Instance->CheckTask(Name);
}

// Takes 4.5 seconds in two waits. Healing, the clock's change and the rest fall between them,
// while the hero and camera are off. What is switched off before the first wait must be switched
// on again after the last, or the player stays without control.
hw::Routine ItemScript::SleepRoutine() {
    HeroPlayerScript::Instance->DeactivatePlayer();
    if (CameraScript::Instance) CameraScript::Instance->SetEnabled(false);
    co_await hw::WaitForSeconds{2};
    HeroPlayerScript::Instance->Heal();
    DayNightManager::Instance->Sleep();
    HeroPlayerScript::Instance->Rest();
    co_await hw::WaitForSeconds{2.5f};
    HeroPlayerScript::Instance->ActivatePlayer();
    if (CameraScript::Instance) CameraScript::Instance->SetEnabled(true);
}

// Plays the paper's clip for 1.1 seconds, then lets physics take over for 2 seconds before the
// object goes. The body is optional: without one the paper still hides its child and is destroyed
// on time.
hw::Routine ItemScript::OldPaperRoutine() {
    if (auto* clips = gameObject()->GetComponentInChildren<hw::Animation>()) clips->Play();
    co_await hw::WaitForSeconds{1.1f};
    hw::Rigidbody* body = gameObject()->GetComponent<hw::Rigidbody>();
    if (body) body->SetIsKinematic(false);
    // Child indices start at 0, so reading index 1 needs at least two children.
    if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(false);
    else hw::Debug::LogError("old paper '" + gameObject()->name() + "' has no second child to hide");
    if (body) {
        // Ending the kinematic state is not enough for a fall: gravity must be on and the frozen
        // axes released too.
        body->SetUseGravity(true);
        body->SetConstraints(hw::RigidbodyConstraints::None);
    }
    co_await hw::WaitForSeconds{2};
    hw::Destroy(gameObject());
}

// Makes the sprite as opaque as the image is full: a fill of 0.25 gives an alpha of 0.25, with the
// colour itself kept. Nothing happens unless both are set.
void ItemScript::UpdateSprite() {
    if (!sprite || !imageToFill) return;
    hw::Color c = sprite->color;
    c.a = imageToFill->fillAmount();
    sprite->color = c;
}

// Makes the item inert: no collisions, no gravity and no forces. Losing the "Item" tag also means
// that a bin's trigger ignores it.
void ItemScript::DeactivateCollidersAndRigidbody() {
    for (hw::Collider* c : gameObject()->GetComponentsInChildren<hw::Collider>(true)) c->SetEnabled(false);
    gameObject()->SetTag("Untagged");
    if (auto* body = gameObject()->GetComponent<hw::Rigidbody>()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}

// Sets fixed values and does not bring back earlier ones: the scale becomes 1 on each axis, and
// the colliders found are all enabled, even one that was off before
// DeactivateCollidersAndRigidbody.
void ItemScript::ActivateCollidersAndRigidbody() {
    transform()->SetLocalScale(hw::Vector3(1, 1, 1));
    for (hw::Collider* c : gameObject()->GetComponentsInChildren<hw::Collider>(true)) c->SetEnabled(true);
    gameObject()->SetTag("Item");
    if (auto* body = gameObject()->GetComponent<hw::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
}

void ItemScript::OnDestroy() {
    HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    // The hero's target is cleared only if it is this item; a target that has since moved to
    // another item is left alone.
    if (hero && hero->InteractableObject.Get() == this) hero->InteractableObject.Reset();
}

// Lets a bin swallow a box. The entering object must be tagged "Item", have the Box type and carry
// a BoxScript whose body is moving freely; anything else passes through without effect.
void ItemScript::OnTriggerEnter(hw::Collider* other) {
    if (!enabled() || !other || itemType != ItemType::Bin) return;
    hw::SceneObject* entering = other->gameObject();
    if (!entering->CompareTag("Item")) return;
    ItemScript* item = entering->GetComponent<ItemScript>();
    if (!item || item->itemType != ItemType::Box) return;
    BoxScript* box = entering->GetComponent<BoxScript>();
    // A box still in the hands is kinematic: only a dropped or thrown one fills the bin.
    if (!box || !box->rigidbody || box->rigidbody->isKinematic()) return;

    // The box binned, the bin's fill and what its events count: one save.
    hw::PlayerPrefs::Batch batch;
    // The mark goes on the box, not on the bin, which stays in use for the next one.
    item->usedUp = true;
    BinScript* bin = Sibling<BinScript>("BinScript");
    // Stays null for a box whose name matches neither string. Such a box changes no fill stage,
    // but still fires the events and is destroyed.
    std::vector<hw::Ref<hw::SceneObject>>* stages = nullptr;
    if (bin && item->Name == "Box") stages = &bin->Boxes;
    else if (bin && item->Name == "Plastic Barrel Trash") stages = &bin->trashBags;
    // Both stages are indexed below, so a shorter list is dropped here.
    if (stages && stages->size() < 2) {
        hw::Debug::LogError("bin '" + gameObject()->name() + "' needs two fill stages per array");
        stages = nullptr;
    }
    if (stages) {
        // The first box shows stage 0. The next finds stage 0 active and shows stage 1, and later
        // ones show stage 1 again, which changes nothing.
        hw::SceneObject* first = (*stages)[0].Get();
        if (first && first->activeSelf()) Show((*stages)[1], true);
        else Show((*stages)[0], true);
    }
    InvokeIfSet(eventToInvokeWhenInteract);
    hw::Destroy(entering);
}

// The bound names are plain strings, so renaming a member in C++ does not rename it here; keep the
// string when data or events refer to it.
void ItemScript::Bind(hw::TypeBuilder<ItemScript>& b) {
    b.Field("itemType", &ItemScript::itemType);
    b.Field("Name", &ItemScript::Name);
    b.Field("interactionType", &ItemScript::interactionType);
    b.Field("eventToInvokeWhenInteract", &ItemScript::eventToInvokeWhenInteract);
    b.Field("NeededHandType", &ItemScript::NeededHandType);
    b.Field("isInteracted", &ItemScript::isInteracted);
    b.Field("sprite", &ItemScript::sprite);
    b.Field("imageToFill", &ItemScript::imageToFill);
    b.Field("lastTime", &ItemScript::lastTime);
    b.Field("usedUp", &ItemScript::usedUp);
    b.Method("Interact", &ItemScript::Interact);
    b.Method("UpdateSprite", &ItemScript::UpdateSprite);
    b.Method("DeactivateCollidersAndRigidbody", &ItemScript::DeactivateCollidersAndRigidbody);
    b.Method("ActivateCollidersAndRigidbody", &ItemScript::ActivateCollidersAndRigidbody);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<GameCanvas>();
    b.Singleton<TaskManager>();
    b.Singleton<AudioManager>();
    b.Singleton<AdvancedGameManager>();
    b.Singleton<DayNightManager>();
    b.Singleton<GameManager>();
    b.Singleton<CameraScript>();
}

}  // namespace Hestrel

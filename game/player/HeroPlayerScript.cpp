/*
 * Decides each frame what the player is looking at and lets the keys act on it. Update checks the
 * managers, Focus casts a ray through the crosshair and stores its choice, an item in
 * InteractableObject or a placed piece in GrableObject, and Interaction then works on the item.
 * When Focus returns false, Interaction is skipped for that frame. While isHoldingBox is set, the
 * item in focus keeps it wherever the crosshair points. The remaining methods change health and
 * stamina along with the HUD, switch the player's controllers, and take placed pieces back into
 * the inventory.
 */
#include "game/player/HeroPlayerScript.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/chase/GameMechanics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/ItemToMaintainScript.h"
#include "game/inventory/EquipmentScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ObjectPlacing.h"
#include "game/inventory/PhysicalEquipmentDetails.h"
#include "game/player/CameraScript.h"
#include "game/player/EnumName.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/store/AudioControls.h"
#include "game/store/GameManager.h"
#include "game/store/InteractableItem.h"
#include "game/tasks/TaskManager.h"

namespace Hestrel {

namespace {

// Length of the focus ray in world units, measured from the camera; whatever lies beyond it counts
// as nothing hit.
constexpr float kFocusReach = 4;
// Seconds that must pass between two steps of a press-and-hold job on the same item.
constexpr float kHoldStep = 0.25f;

void Show(const hw::Ref<hw::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetOutline(hw::SceneObject* object, bool on) {
    if (!object) return;
    // Focus asks for the outline of a tap target every frame, so the component is switched only
    // when its state really changes.
    if (auto* outline = object->GetComponent<hw::OutlineHighlight>())
        if (outline->enabled() != on) outline->SetEnabled(on);
}

bool IsItemOrPerson(const hw::SceneObject* object) {
    return object->CompareTag("Item") || object->CompareTag("Character");
}

// These items are worked by holding the key while a ring empties; the other types act once, when
// the key is released.
bool IsPressAndHold(const ItemScript* item) {
    return item->interactionType == InteractionType::Build ||
           item->interactionType == InteractionType::Clean;
}

// Empties the prompt line and hides its box.
void ClearPrompt() {
    hw::Text* info = GameCanvas::Instance->Text_Info.Get();
    if (!info) return;
    info->text = "";
    if (hw::Transform* box = info->transform()->parent()) box->gameObject()->SetActive(false);
}

// A tap reaches only what the crosshair is on, outlined or not.
void ReleaseTapTarget() {
    hw::SceneObject* tapped = GameManager::Instance->TempGo.Get();
    if (!tapped) return;
    // TempGo itself is kept, so Focus can still compare it with the next target; only the
    // permission to be tapped and the outline are taken away.
    if (auto* tappable = tapped->GetComponent<InteractableItem>()) tappable->CanInteract = false;
    SetOutline(tapped, false);
}

bool PlacingAHologram() {
    return AdvancedGameManager::Instance->CurrentMode == Mode::InInventoryLocating;
}

}  // namespace

void HeroPlayerScript::Awake() { Instance = this; }

// Scenes are checked for these on load; an object built by hand may still lack them.
bool HeroPlayerScript::ManagersPresent() {
    // Focus and Interaction use these five without checking them again, so Update must pass here
    // first.
    bool present = GameCanvas::Instance && GameManager::Instance && GameMechanics::instance &&
                   AdvancedGameManager::Instance && FPSHandRotator::Instance;
    // Update asks every frame, so the warning is written once per component and then held back.
    if (!present && !warnedMissing) {
        warnedMissing = true;
        hw::Debug::LogWarning("HeroPlayerScript on '" + gameObject()->name() +
                            "': the HUD, cash, mechanics, game state or hands manager is missing");
    }
    return present;
}

void HeroPlayerScript::Start() {
    // The values at start become the upper limits for Heal, Rest and the stamina refill.
    TotalHealth = Health;
    TotalStamina = Stamina;
    // Puts the clock back to normal speed in case something left it slowed or stopped.
    hw::Time::SetTimeScale(1);
    if (GameCanvas::Instance) {
        GameCanvas::Instance->UpdateHealth();
        GameCanvas::Instance->UpdateStamina();
    }
    // From one second on, stamina comes back at 4 points a second, so 50 points take 12.5 seconds.
    // The name is the one Bind registers for the method, so a rename has to change both.
    InvokeRepeating("IncreaseStamina", 1, 0.25f);
}

void HeroPlayerScript::IncreaseStamina() {
    // Left Shift is also the sprint key of FirstPersonController, so nothing comes back while it
    // is held, nor once health has reached zero.
    if (Stamina < TotalStamina && Health > 0 && !hw::Input::GetKey(hw::KeyCode::LeftShift)) {
        Stamina += 1;
        if (GameCanvas::Instance) GameCanvas::Instance->UpdateStamina();
    }
}

void HeroPlayerScript::GetDamage(int Damage) {
    Health -= static_cast<float>(Damage);
    GameCanvas::Instance->Show_Blood_Effect();
    // Clamped before the HUD is refreshed, so it never shows a negative value, and so that the
    // test for exactly zero below works: 30 health minus 50 damage gives -20, then 0, and the
    // game-over steps run.
    if (Health < 0) Health = 0;
    GameCanvas::Instance->UpdateHealth();
    // Starts the camera shake, which CameraScript lets fade by itself; a new hit sets the strength
    // back to 0.2 rather than adding to it.
    CameraScript::Instance->fCamShakeImpulse = 0.2f;
    if (Health == 0) {
        if (firstPersonController) firstPersonController->SetEnabled(false);
        if (characterController) characterController->SetEnabled(false);
        GameCanvas::Instance->Show_GameOverPanel();
        Show(FPSHands, false);
    }
}

void HeroPlayerScript::Heal() {
    // Adds 50 but stops at the starting value: 80 of 100 becomes 100. The controllers that
    // GetDamage switched off at zero health are not switched on again here.
    Health = std::min(Health + 50, TotalHealth);
    GameCanvas::Instance->UpdateHealth();
}

void HeroPlayerScript::Rest() {
    Stamina = std::min(Stamina + 50, TotalStamina);
    GameCanvas::Instance->UpdateStamina();
}

// IDs are appended without a check, so a key grabbed twice is listed twice.
void HeroPlayerScript::Grab_Key(int ID) { Keys_Grabbed.push_back(ID); }
int HeroPlayerScript::GetCurrentKey() { return currentKeyIdinHands; }
void HeroPlayerScript::SetHeroBusy(bool b) { isHeroBusy = b; }
bool HeroPlayerScript::GetHeroBusy() { return isHeroBusy; }

void HeroPlayerScript::ActivatePlayer() {
    transform()->SetEulerAngles(hw::Vector3(0, 0, 0));
    // The local rotation is set last and wins: the player ends up aligned with its parent, if it
    // has one.
    transform()->SetLocalEulerAngles(hw::Vector3(0, 0, 0));
    ActivatePlayerInputs();
}

void HeroPlayerScript::ActivatePlayerInputs() {
    if (firstPersonController) firstPersonController->SetEnabled(true);
    if (characterController) characterController->SetEnabled(true);
}

// Stops walking and falling by switching off both the script that reads the keys and the body it
// moves. CameraScript is not touched, so this alone does not freeze the view.
void HeroPlayerScript::DeactivatePlayer() {
    if (firstPersonController) firstPersonController->SetEnabled(false);
    if (characterController) characterController->SetEnabled(false);
}

// While hidden the object carries no "Player" tag, so checks for that tag do not match it.
void HeroPlayerScript::ChangeTag(bool hide) { gameObject()->SetTag(hide ? "Untagged" : "Player"); }

void HeroPlayerScript::RemovingBox() { StartRoutine(RemovingBoxRoutine()); }

// The thrown box must not catch on the player's own colliders.
hw::Routine HeroPlayerScript::RemovingBoxRoutine() {
    if (CapsuleCollider) CapsuleCollider->SetEnabled(false);
    if (characterController) characterController->SetEnabled(false);
    co_await hw::WaitForSeconds{0.2f};
    // Both are switched on again whatever state they were in before the wait.
    if (CapsuleCollider) CapsuleCollider->SetEnabled(true);
    if (characterController) characterController->SetEnabled(true);
}

void HeroPlayerScript::GrabTheItemBackToInventory(PhysicalEquipmentDetails* itemDetail) {
    if (!itemDetail) {
        hw::Debug::LogError("GrabTheItemBackToInventory: no piece given");
        return;
    }
    AudioManager::Instance->Play_Item_Grab();
    // Back in storage and off the floor in one save, so a quit never leaves it in both.
    hw::PlayerPrefs::Batch takeBack;
    InventoryManager* inventory = InventoryManager::Instance.Get();
    inventory->Recover(itemDetail->Name);
    hw::SceneObject* piece = itemDetail->gameObject();
    auto& placed = inventory->CurrentEquipmentList;
    // Drops each list entry that refers to this piece, so the list keeps no reference to an object
    // about to be destroyed.
    placed.erase(std::remove_if(placed.begin(), placed.end(),
                                [piece](const hw::Ref<hw::SceneObject>& o) { return o.Get() == piece; }),
                 placed.end());
    inventory->RemovefromSystem(itemDetail->transform(), itemDetail->Name);
    TaskManager::Instance->ReverseCheckTask(game::EnumName(itemDetail->equipmentType));
    // Comes last because the steps above still read the piece's name, type and transform.
    hw::Destroy(piece);
}

void HeroPlayerScript::Update() {
    if (!ManagersPresent()) return;
    // Without a main camera there is nothing to aim with, so Focus is skipped and Interaction
    // works on whatever had the focus before.
    if (hw::Camera::main() && !Focus()) return;
    Interaction();
}

void HeroPlayerScript::ResetRing(ItemScript* item) {
    if (!item->imageToFill) return;
    // The ring empties as the work goes on, so full means nothing done yet.
    item->imageToFill->SetFillAmount(1);
    item->imageToFill->gameObject()->SetActive(false);
}

void HeroPlayerScript::Refuse(Hand_Type needed) {
    GameManager::Instance->ShowMessage(game::EnumName(needed) + " Needed!");
}

// Leaves the placed piece that had the focus: its hints, button and outline go with it.
void HeroPlayerScript::ForgetPlacedPiece() {
    PhysicalEquipmentDetails* piece = GrableObject.Get();
    if (!piece) return;
    // The reference is cleared first; the local pointer still serves to take the outline off
    // below.
    GrableObject.Reset();
    GameCanvas::Instance->Hide_GrabbingHint();
    Show(GameMechanics::instance->GrabBtn, false);
    SetOutline(piece->gameObject(), false);
}

// Leaves the item that had the focus (a carried box keeps it): E no longer reaches it.
void HeroPlayerScript::ForgetItem() {
    ItemScript* item = InteractableObject.Get();
    // A carried box has to stay in InteractableObject, because that is how Interaction reaches it
    // when the key is released.
    if (!item || isHoldingBox) return;
    if (IsPressAndHold(item) && item->gameObject()->GetComponent<ItemToMaintainScript>()) ResetRing(item);
    InteractableObject.Reset();
}

// Chooses the focus for this frame in one of three ways: nothing in reach or a box in the hands,
// something to act on, or a mere surface. Returns false when the frame should end without
// Interaction: the item is disabled or already used, or FocusPlacedPiece could not carry out a
// repair. Expects the managers from ManagersPresent and a main camera.
bool HeroPlayerScript::Focus() {
    GameCanvas* canvas = GameCanvas::Instance.Get();
    GameManager* cash = GameManager::Instance.Get();
    hw::Camera* eye = hw::Camera::main();
    hw::Vector3 aim = canvas->Crosshair ? canvas->Crosshair->transform()->position() : hw::Vector3();
    // Measured from the camera itself, not from the near plane the screen ray starts on.
    hw::Vector3 through = eye->ScreenPointToRay(aim).direction;
    hw::RaycastHit hit;
    bool hitSomething = hw::Physics::Raycast(eye->transform()->position(), through, hit, kFocusReach,
                                             LayersToCheck);

    // A carried box takes this branch even when the ray hits something, so nothing new can win the
    // focus until the box is gone.
    if (!hitSomething || isHoldingBox) {
        if (isHoldingBox) {
            Show(cash->InteractionButton, true);
        } else {
            Show(GameMechanics::instance->GrabBtn, false);
            Show(cash->InteractionButton, false);
            ClearPrompt();
        }
        ReleaseTapTarget();
        ForgetPlacedPiece();
        if (ItemScript* item = InteractableObject.Get()) {
            if (IsItemOrPerson(item->gameObject())) {
                if (!item->enabled()) return false;
                canvas->Hide_Warning();
                if (IsPressAndHold(item) && item->gameObject()->GetComponent<ItemToMaintainScript>())
                    ResetRing(item);
            }
            if (!isHoldingBox) InteractableObject.Reset();
        }
        if (isHoldingBox) {
            // At a bin the prompt says what the key does with the box in the hands.
            ItemScript* bin = hitSomething ? hit.collider->gameObject()->GetComponent<ItemScript>() : nullptr;
            if (bin && bin->itemType == ItemType::Bin && bin->enabled())
                canvas->Show_Warning(bin, "");
            else
                ClearPrompt();
        }
    } else {
        hw::SceneObject* target = hit.collider->gameObject();
        auto* tappable = target->GetComponent<InteractableItem>();
        // TempGo still holds the last tap target here. It is released when the crosshair is on
        // another object or on one that cannot be tapped, before the new one is marked.
        if (cash->TempGo.Get() != target || !tappable) ReleaseTapTarget();
        if (tappable) {
            Show(cash->InteractionButton, true);
            cash->TempGo = target;
            tappable->CanInteract = true;
            SetOutline(target, true);
        }
        // An object that carries ObjectPlacing is treated as a surface further down, so it becomes
        // neither a focused item nor a piece to grab.
        bool placing = target->GetComponent<ObjectPlacing>() != nullptr;
        auto* piece = target->GetComponent<PhysicalEquipmentDetails>();
        // While a hologram is being placed, the pieces already standing are scenery: the
        // grab and repair keys must not reach them through it.
        const bool placedPiece = target->CompareTag("Item") && piece && !placing && !PlacingAHologram();
        // The old piece loses its hints, button and outline before the new target writes its own
        // prompt.
        if (!placedPiece) ForgetPlacedPiece();
        if (placedPiece) {
            // The item in focus before is dropped, so the interact key does not reach it while the
            // crosshair is on a placed piece.
            ForgetItem();
            if (!FocusPlacedPiece(piece)) return false;
        }
        ItemScript* item = IsItemOrPerson(target) && !placing ? target->GetComponent<ItemScript>() : nullptr;
        // A bin is only something to act on with a box in the hands.
        const bool surface = !IsItemOrPerson(target) || placing || (item && item->itemType == ItemType::Bin) ||
                             (placedPiece && !item);
        if (!surface) {
            // A target tagged as an item or person but with nothing usable on it ends the frame:
            // the stored focus is not replaced, and Interaction does not run.
            if (!item || !item->enabled() || item->isInteracted) return false;
            // A refusal written on the prompt (a locked drawer's) stays readable while its
            // item keeps the focus; a new item, or an emptied prompt, gets its own verb.
            const hw::Text* info = canvas->Text_Info.Get();
            ItemScript* previous = InteractableObject.Get();
            const bool sameItem = previous == item;
            // Rings are shared: what was done on one item must not count on the next.
            if (previous && !sameItem && IsPressAndHold(previous)) ResetRing(previous);
            InteractableObject = item;
            if (!sameItem || !info || info->text.empty()) canvas->Show_Warning(item, "");
        } else {
            // Focus follows the crosshair: a surface in reach is no target for the keys.
            Show(cash->InteractionButton, tappable != nullptr);
            // A placed piece without an ItemScript comes through here as well and must keep the
            // grab button it was just given.
            if (!placedPiece) Show(GameMechanics::instance->GrabBtn, false);
            ClearPrompt();
            ForgetItem();
        }
    }
    if (!InteractableObject) canvas->Hide_Warning();
    return true;
}

// Handles the grab and repair keys for the piece under the crosshair. Returns false in two cases,
// both during a repair: no inventory slot has the piece's name, or the money does not reach. A
// piece taken back, an undamaged one or a refused tool returns true, and Focus goes on.
bool HeroPlayerScript::FocusPlacedPiece(PhysicalEquipmentDetails* piece) {
    GameCanvas* canvas = GameCanvas::Instance.Get();
    AdvancedGameManager* game = AdvancedGameManager::Instance.Get();
    // Hint, button and outline are set once, when the piece gains the focus, not on each frame it
    // keeps it.
    if (GrableObject.Get() != piece) {
        GrableObject = piece;
        canvas->Show_GrabbingHint();
        GameMechanics* mechanics = GameMechanics::instance.Get();
        // ComingFromGrab holds back the button, GrabbedObj and the outline; the hint and the keys
        // below work regardless.
        if (!mechanics->ComingFromGrab) {
            Show(mechanics->GrabBtn, true);
            mechanics->GrabbedObj = piece;
            SetOutline(piece->gameObject(), true);
        }
    }
    if (hw::Input::GetKeyDown(game->GrabbingKey)) {
        GrabTheItemBackToInventory(piece);
        canvas->Hide_GrabbingHint();
    }
    // Read again through the reference, since the grab just above may have destroyed the piece.
    // From here on only a damaged piece matters, one whose Health is below TotalHealth.
    PhysicalEquipmentDetails* grabbed = GrableObject.Get();
    if (!grabbed || grabbed->Health >= grabbed->TotalHealth) return true;
    canvas->Show_RepareHint();
    if (!hw::Input::GetKeyUp(game->RepairingKey)) return true;
    // The repair key alone is not enough: without the wrench type in the hands the player gets a
    // message and a sound, and nothing is mended or paid.
    if (FPSHandRotator::Instance->Current_HandType != Hand_Type::Repair) {
        Refuse(Hand_Type::Repair);
        AudioControls::instance->PlaySound(AudioControls::instance->BreakWood.Get());
        return true;
    }
    EquipmentScript* slot = nullptr;
    // The repair price is kept with the inventory's entry, so the slot is found by the piece's
    // name; the first match is used and empty slots are passed over.
    for (const hw::Ref<EquipmentScript>& s : InventoryManager::Instance->Inventories)
        if (s && s->EquipmentDetail && s->EquipmentDetail->Name == grabbed->Name) {
            slot = s.Get();
            break;
        }
    if (!slot) return false;
    // The money is brought up to date before it is compared with the price. An exact amount is
    // enough: 100 pays for a price of 100.
    game->UpdatePlayerValues();
    int price = slot->EquipmentDetail->RepairingPrice;
    if (game->playerValues.Money < price) {
        canvas->Show_Warning_Not("Insufficent Money!", false);
        return false;
    }
    hw::PlayerPrefs::Batch repair;  // mended and paid for in one save
    // Reached only after the tool, slot and money checks, so no piece is mended without being paid
    // for. The batch lives until the method returns and so covers both Fix and Spend.
    grabbed->Fix();
    FPSHandRotator::Instance->AnimateHand(InteractionType::Repair);
    game->Spend(price);
    canvas->Hide_RepareHint();
    // Mended, it can still be taken back: the grab hint returns in the repair hint's place.
    canvas->Show_GrabbingHint();
    return true;
}

// Acts on the item that Focus left in InteractableObject. Build and Clean items advance in steps
// while the key is held; the others act once on its release. Either way the tool must fit:
// NeededHandType equals the held type, or is Any.
void HeroPlayerScript::Interaction() {
    ItemScript* item = InteractableObject.Get();
    if (!item) return;
    Hand_Type held = FPSHandRotator::Instance->Current_HandType;
    bool fits = item->NeededHandType == Hand_Type::Any || item->NeededHandType == held;
    hw::KeyCode interactKey = AdvancedGameManager::Instance->InteractingKey;

    if (IsPressAndHold(item)) {
        auto* maintain = item->gameObject()->GetComponent<ItemToMaintainScript>();
        if (!maintain || !item->imageToFill) {
            // Said once per press, not every frame the item sits in focus.
            if (hw::Input::GetKeyDown(interactKey))
                hw::Debug::LogError("press-and-hold item '" + item->gameObject()->name() +
                                    "' needs an ItemToMaintainScript and a progress ring");
            return;
        }
        if (hw::Input::GetKey(interactKey)) {
            if (!fits) {
                // Once a press, not every frame the key is held.
                if (hw::Input::GetKeyDown(interactKey)) Refuse(item->NeededHandType);
                return;
            }
            float now = hw::Time::time();
            bool finished = false;
            // The time of the last step is stored on the item, so each item keeps its own pace.
            // The first step comes at once if the last one was more than 0.25 s ago.
            if (now > item->lastTime + kHoldStep) {
                item->lastTime = now;
                // A duration below one step finishes at the first step.
                float share = maintain->durationForMaintain >= 1 ? 1 / maintain->durationForMaintain : 1;
                hw::Image* ring = item->imageToFill.Get();
                // With a duration of 8 each step takes 0.125, so a full ring is empty at the
                // eighth step, at least 1.75 s after the first.
                ring->SetFillAmount(ring->fillAmount() - share);
                item->UpdateSprite();
                isHeroBusy = true;
                FPSHandRotator::Instance->AnimateHand(item->interactionType);
                // The work itself is done only here, once the ring has run out; the steps before
                // it change just the ring, the sprite and the hands.
                if (ring->fillAmount() <= 0) {
                    // Only a dispatch the debounce lets through moves the stamp; a refused
                    // one keeps the empty ring and tries again at the next step.
                    // The tool stays in the hand afterwards: planks come in twos.
                    const float stamp = LastInteractedTime;
                    item->Interact();
                    finished = LastInteractedTime > stamp;
                }
            }
            // A finished item leaves the ring full and hidden for the next one.
            if (finished) ResetRing(item);
            else item->imageToFill->gameObject()->SetActive(true);
        } else if (hw::Input::GetMouseButtonUp(0)) {
            // With the interact key not held, letting go of the left button throws the progress
            // away. Releasing the key alone leaves the ring as it is until the item loses the
            // focus.
            ResetRing(item);
        }
        return;
    }

    // Single-use items act on release, so holding the key down does not trigger them again and
    // again.
    if (!hw::Input::GetKeyUp(interactKey)) return;
    auto* box = item->itemType == ItemType::Box ? item->gameObject()->GetComponent<BoxScript>() : nullptr;
    if (!fits) {
        Refuse(item->NeededHandType);
        return;
    }
    // A box already in the hands is handled before the isInteracted test, so that it can be used
    // again even if it counts as used. The hands are not animated for it.
    if (box && box->isHolding) {
        item->Interact();
        return;
    }
    // Focus turns used items away too, but it does not run without a main camera, so the test is
    // repeated here.
    if (item->isInteracted) return;
    item->Interact();
    FPSHandRotator::Instance->AnimateHand(item->interactionType);
}

void HeroPlayerScript::Bind(hw::TypeBuilder<HeroPlayerScript>& b) {
    b.Field("firstPersonController", &HeroPlayerScript::firstPersonController).Required();
    b.Field("characterController", &HeroPlayerScript::characterController).Required();
    b.Field("Health", &HeroPlayerScript::Health);
    b.Field("TotalHealth", &HeroPlayerScript::TotalHealth);
    b.Field("Stamina", &HeroPlayerScript::Stamina);
    b.Field("TotalStamina", &HeroPlayerScript::TotalStamina);
    b.Field("Keys_Grabbed", &HeroPlayerScript::Keys_Grabbed);
    b.Field("FPSHands", &HeroPlayerScript::FPSHands).Required();
    b.Field("isHoldingBox", &HeroPlayerScript::isHoldingBox);
    b.Field("MainCamera", &HeroPlayerScript::MainCamera);
    b.Field("currentKeyIdinHands", &HeroPlayerScript::currentKeyIdinHands);
    b.Field("isHeroBusy", &HeroPlayerScript::isHeroBusy);
    b.Field("LastInteractedTime", &HeroPlayerScript::LastInteractedTime);
    b.Field("InteractableObject", &HeroPlayerScript::InteractableObject);
    b.Field("GrableObject", &HeroPlayerScript::GrableObject);
    b.Field("CapsuleCollider", &HeroPlayerScript::CapsuleCollider).Required();
    b.Field("AudioSource", &HeroPlayerScript::AudioSource);
    b.Field("LayersToCheck", &HeroPlayerScript::LayersToCheck);
    // IncreaseStamina has to stay registered under this name, since Start passes it as text to
    // InvokeRepeating.
    b.Method("IncreaseStamina", &HeroPlayerScript::IncreaseStamina);
    b.Method("GetDamage", &HeroPlayerScript::GetDamage);
    b.Method("Heal", &HeroPlayerScript::Heal);
    b.Method("Rest", &HeroPlayerScript::Rest);
    b.Method("Grab_Key", &HeroPlayerScript::Grab_Key);
    b.Method("GetCurrentKey", &HeroPlayerScript::GetCurrentKey);
    b.Method("SetHeroBusy", &HeroPlayerScript::SetHeroBusy);
    b.Method("GetHeroBusy", &HeroPlayerScript::GetHeroBusy);
    b.Method("ActivatePlayer", &HeroPlayerScript::ActivatePlayer);
    b.Method("ActivatePlayerInputs", &HeroPlayerScript::ActivatePlayerInputs);
    b.Method("DeactivatePlayer", &HeroPlayerScript::DeactivatePlayer);
    b.Method("ChangeTag", &HeroPlayerScript::ChangeTag);
    b.Method("RemovingBox", &HeroPlayerScript::RemovingBox);
    b.Method("GrabTheItemBackToInventory", &HeroPlayerScript::GrabTheItemBackToInventory);
    // The managers that the methods above reach through their Instance; a method that starts to
    // use another one should add it here.
    b.Singleton<GameCanvas>();
    b.Singleton<CameraScript>();
    b.Singleton<GameManager>();
    b.Singleton<GameMechanics>();
    b.Singleton<AdvancedGameManager>();
    b.Singleton<FPSHandRotator>();
    b.Singleton<InventoryManager>();
    b.Singleton<TaskManager>();
    b.Singleton<AudioManager>();
    b.Singleton<AudioControls>();
}

}  // namespace Hestrel

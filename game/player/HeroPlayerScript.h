#pragma once
// HeroPlayerScript: the player's vitals, keys and carrying and busy flags, and the per-frame
// focus and interaction loop: what lies under the crosshair within 4 units, the HUD's
// prompts and buttons for it, and the interact, repair and grab keys.

#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/LayerMask.h"

#include "game/interaction/Hand_Type.h"

namespace hw {
class AudioSource;
class CapsuleCollider;
class CharacterController;
template <class T>
class TypeBuilder;
}  // namespace hw

class PhysicalEquipmentDetails;

namespace Hestrel {

class FirstPersonController;
class ItemScript;

class HeroPlayerScript : public hw::Component {
public:
    static inline hw::Ref<HeroPlayerScript> Instance;

    hw::Ref<FirstPersonController> firstPersonController;
    hw::Ref<hw::CharacterController> characterController;
    float Health = 100;
    float TotalHealth = 100;
    float Stamina = 1000;
    float TotalStamina = 1000;
    std::vector<int> Keys_Grabbed;
    hw::Ref<hw::SceneObject> FPSHands;
    bool isHoldingBox = false;
    hw::Ref<hw::SceneObject> MainCamera;
    int currentKeyIdinHands = -1;
    bool isHeroBusy = false;
    float LastInteractedTime = 0;
    hw::Ref<ItemScript> InteractableObject;
    hw::Ref<PhysicalEquipmentDetails> GrableObject;
    hw::Ref<hw::CapsuleCollider> CapsuleCollider;
    hw::Ref<hw::AudioSource> AudioSource;
    hw::LayerMask LayersToCheck;

    // Repeats every 0.25 s from 1 s after start.
    void IncreaseStamina();
    void GetDamage(int Damage);
    void Heal();
    void Rest();
    void Grab_Key(int ID);
    int GetCurrentKey();
    void SetHeroBusy(bool b);
    bool GetHeroBusy();
    void ActivatePlayer();
    void ActivatePlayerInputs();
    void DeactivatePlayer();
    void ChangeTag(bool hide);
    void RemovingBox();
    void GrabTheItemBackToInventory(PhysicalEquipmentDetails* itemDetail);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<HeroPlayerScript>& b);

private:
    bool warnedMissing = false;
    bool ManagersPresent();
    hw::Routine RemovingBoxRoutine();
    // Each returns false when the rest of the frame's loop is to be skipped.
    bool Focus();
    bool FocusPlacedPiece(PhysicalEquipmentDetails* piece);
    void Interaction();
    void ForgetPlacedPiece();
    void ForgetItem();
    void Refuse(Hand_Type needed);
    void ResetRing(ItemScript* item);
};

}  // namespace Hestrel

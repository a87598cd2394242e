/*
 * Runs the shop and inventory slots, the placing of pieces in the house and their saved records.
 * Start builds a slot per catalogue kind, then rebuilds the placed pieces from PlayerPrefs.
 * Placing begins in Use, MyUse or MoveGrabbedItem, which set CreatedObject, currentEquipment and
 * moving_; Update then steers the hologram until ConfirmLocating or CancelLocating ends it. A
 * placed piece has a record keyed by kind name, number and suffix, and its equipmentIndex holds
 * that number. A new piece's record and its lowered stock are written in one batch.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/loader/Template.h"
#include "platform/log/Debug.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"

#include "game/chase/GameMechanics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/SaturatingMath.h"
#include "game/core/SaveKeys.h"
#include "game/hud/GameCanvas.h"
#include "game/inventory/EquipmentScript.h"
#include "game/inventory/ObjectPlacing.h"
#include "game/inventory/PhysicalEquipmentDetails.h"
#include "game/player/FPSHandRotator.h"
#include "game/store/GameManager.h"
#include "game/tasks/TaskManager.h"

// Start's Invoke names LoadBuiltObjects by string, so that string and the one bound here must stay
// the same.
void InventoryManager::Bind(hw::TypeBuilder<InventoryManager>& b) {
    b.Field("Equipments", &InventoryManager::Equipments);
    b.Field("Inventories", &InventoryManager::Inventories);
    b.Field("EquipmentUITemplate", &InventoryManager::EquipmentUITemplate);
    b.Field("Container_Decoration", &InventoryManager::Container_Decoration).Required();
    b.Field("Container_Poster", &InventoryManager::Container_Poster).Required();
    b.Field("layermask", &InventoryManager::layermask);
    b.Field("CreatedObject", &InventoryManager::CreatedObject);
    b.Field("Panel_LocatingInfo", &InventoryManager::Panel_LocatingInfo).Required();
    b.Field("currentEquipment", &InventoryManager::currentEquipment);
    b.Field("shop", &InventoryManager::shop).Required();
    b.Field("buildParticle", &InventoryManager::buildParticle);
    b.Field("CurrentEquipmentList", &InventoryManager::CurrentEquipmentList);
    b.Field("inventoryMode", &InventoryManager::inventoryMode);
    b.Field("currentPlacingScript", &InventoryManager::currentPlacingScript);
    b.Field("HologramOffset", &InventoryManager::HologramOffset);
    b.Method("LoadAllObjects", &InventoryManager::LoadAllObjects);
    b.Method("LoadMyInventory", &InventoryManager::LoadMyInventory);
    b.Method("Buy", &InventoryManager::Buy);
    b.Method("Recover", &InventoryManager::Recover);
    b.Method("Use", &InventoryManager::Use);
    b.Method("MoveGrabbedItem", &InventoryManager::MoveGrabbedItem);
    b.Method("CancelLocating", &InventoryManager::CancelLocating);
    b.Method("LoadBuiltObjects", &InventoryManager::LoadBuiltObjects);
    b.Method("ConfirmLocating", &InventoryManager::ConfirmLocating);
    b.Method("Click_PlaceProduct", &InventoryManager::Click_PlaceProduct);
    b.Method("WearPlacedEquipment", &InventoryManager::WearPlacedEquipment);
    b.Singleton<Hestrel::GameCanvas>();
    b.Singleton<Hestrel::AdvancedGameManager>();
    b.Singleton<Hestrel::FPSHandRotator>();
    b.Singleton<GameMechanics>();
    b.Singleton<GameManager>();
}

using Hestrel::AdvancedGameManager;
using Hestrel::FPSHandRotator;
using Hestrel::GameCanvas;
using Hestrel::Hand_Type;
using Hestrel::InteractionType;
using Hestrel::Mode;
namespace keys = game::SaveKeys;

namespace {

void SetMode(Mode mode) {
    if (AdvancedGameManager* game = AdvancedGameManager::Instance.Get()) game->CurrentMode = mode;
}

// Without an AdvancedGameManager nothing counts as being placed, so Update stays idle.
bool Locating() {
    AdvancedGameManager* game = AdvancedGameManager::Instance.Get();
    return game && game->CurrentMode == Mode::InInventoryLocating;
}

// Said when a save can hold no more of a kind.
constexpr const char* kNoRoom = "No room for more!";

void Warn(const std::string& text, bool positive) {
    if (GameCanvas* canvas = GameCanvas::Instance.Get()) canvas->Show_Warning_Not(text, positive);
}

// A record is live while its position keys are stored: removal deletes them. Reading them
// as non-zero instead would lose every piece standing on a floor at height 0.
bool Live(const std::string& name, int n) {
    // A record missing even one axis gives no position, so it counts as free when NextRecord looks
    // for a gap.
    return hw::PlayerPrefs::HasKey(keys::Placed(name, n, keys::PosX)) &&
           hw::PlayerPrefs::HasKey(keys::Placed(name, n, keys::PosY)) &&
           hw::PlayerPrefs::HasKey(keys::Placed(name, n, keys::PosZ));
}

// The saved count stays as it is, so the number becomes a gap that the loader skips.
void DeleteRecord(const std::string& name, int n) {
    for (const char* suffix : keys::PlacedSuffixes) hw::PlayerPrefs::DeleteKey(keys::Placed(name, n, suffix));
    hw::PlayerPrefs::Save();
}

// A placed piece no longer judges contacts: its collider turns solid and the placing parts go.
void Settle(hw::SceneObject* piece) {
    // No ObjectPlacing means the piece has nothing left to undo, so settling twice does no harm.
    ObjectPlacing* placing = piece->GetComponent<ObjectPlacing>();
    if (!placing) return;
    if (hw::Collider* c = placing->Collider_HasTrigger_Placing.Get()) c->SetIsTrigger(false);
    if (hw::Rigidbody* body = placing->Rigidbody_Placing.Get()) hw::Destroy(body);
    // The placing script goes last because the collider and body are reached through its fields.
    hw::Destroy(placing);
}

// A poster's picture is on its -Z side: it lies flat on a face when its forward runs into
// the face. A floor or ceiling has no up of its own; world forward stands in.
hw::Quaternion FacingInto(hw::Vector3 faceNormal) {
    // For a floor normal of (0, 1, 0), world up would be parallel to the forward direction and
    // leave the roll undefined.
    hw::Vector3 up = std::abs(faceNormal.y) > 0.9f ? hw::Vector3::forward() : hw::Vector3::up();
    return hw::Quaternion::LookRotation(-faceNormal, up);
}

const char* EquipmentTypeName(EquipmentType type) {
    return type == EquipmentType::Poster ? "Poster" : "Decoration";
}

// A saved placement count is the highest record number of its kind; the loader reads
// records up to this many, so a larger count is a damaged save, read only this far,
// and a new record never takes a number past it.
constexpr int kMaxPlacedRecords = 10000;

// A count of 25000 is read as 10000. A smaller one passes unchanged, and a negative one makes the
// callers' loops run zero times.
int PlacedRecordsToRead(const std::string& name) {
    int c = hw::PlayerPrefs::GetInt(game::SaveKeys::PlacedCount(name), game::SaveKeys::PlacedCountDefault);
    if (c <= kMaxPlacedRecords) return c;
    hw::Debug::LogWarning("InventoryManager: the saved count " + std::to_string(c) + " of '" + name +
                          "' is past " + std::to_string(kMaxPlacedRecords) +
                          "; only the records up to it are read");
    return kMaxPlacedRecords;
}

// The record number a new placement of `name` takes: the one after the count while
// that is within what the loader reads, else the first free one within it; -1 when
// every one is taken.
int NextRecord(const std::string& name) {
    int c = hw::PlayerPrefs::GetInt(keys::PlacedCount(name), keys::PlacedCountDefault);
    // With a count of 7 the new number is 8, even if record 3 was freed earlier. A count below the
    // default is lifted to the default first.
    if (c < kMaxPlacedRecords) return std::max(c, keys::PlacedCountDefault) + 1;
    // Gaps left by removed pieces are reused only once the count has reached the limit. The search
    // includes number 0, where the loader also starts.
    for (int n = 0; n <= kMaxPlacedRecords; ++n)
        if (!Live(name, n)) return n;
    return -1;
}

// A missing slot or detail passes, so the one refusal, with its warning, is for a kind whose
// record numbers are all taken.
bool RoomFor(const EquipmentScript* equipment) {
    if (!equipment || !equipment->EquipmentDetail || NextRecord(equipment->EquipmentDetail->Name) >= 0) return true;
    Warn(kNoRoom, false);
    return false;
}

}  // namespace

// Returns the first fault found, or an empty string when the list can be used. Kind names become
// part of the save keys, so they must be present, unique and distinct from the fixed keys.
std::string InventoryManager::CatalogueFault(const std::vector<hw::Ref<PhysicalEquipmentDetails>>& list) {
    static const char* const fixed[] = {keys::Money, keys::Experience, keys::ProfileName, keys::Cash,
                                        keys::First, keys::Player, keys::PrivacyPolicy, keys::Cut,
                                        keys::MouseSensivity, keys::Music, keys::Difficulty, keys::Day,
                                        keys::MeetBeforeSeller, keys::CurrentQuestIndex,
                                        keys::BrokenObjects, keys::ChaseTime, keys::SeenLoading,
                                        keys::SeenOpening, keys::SeenFlyOver};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PhysicalEquipmentDetails* d = list[i].Get();
        if (!d) return "InventoryManager: catalogue entry " + std::to_string(i) + " is empty";
        const std::string& name = d->Name;
        if (name.empty()) return "InventoryManager: catalogue entry " + std::to_string(i) + " has no Name";
        // Record keys are Name + number + suffix: a trailing digit could meet another kind's keys.
        if (std::isdigit(static_cast<unsigned char>(name.back())))
            return "InventoryManager: equipment kind '" + name + "' ends in a digit; its saved keys could collide with another kind's";
        for (const char* key : fixed)
            if (name == key)
                return "InventoryManager: equipment kind '" + name + "' is named like the saved key '" + key + "'";
        // Comparing with earlier entries alone still covers each pair once. Two kinds of one name
        // would share the same stock and records.
        for (std::size_t j = 0; j < i; ++j)
            if (list[j].Get() && list[j]->Name == name)
                return "InventoryManager: equipment kind '" + name + "' appears twice in the catalogue";
    }
    return "";
}

void InventoryManager::Awake() {
    Instance = this;
    CurrentEquipmentList.clear();
    std::string fault = CatalogueFault(Equipments);
    if (!fault.empty()) {
        hw::Debug::LogError(fault + "; the catalogue is refused");
        // Emptied before Start runs, so LoadAllObjects builds no slots and LoadBuiltObjects, which
        // walks the slots, leaves the saved records alone.
        Equipments.clear();
    }
}

void InventoryManager::Start() {
    LoadAllObjects();
    // The slots exist from this frame on; the placed pieces are rebuilt from them once.
    Invoke("LoadBuiltObjects", 0);
}

// Rebuilds the slots from nothing and returns to the shop view. A repeated call destroys the
// earlier slot objects, so slots obtained before it must not be used afterwards.
void InventoryManager::LoadAllObjects() {
    // Set before the slots are refreshed, because Refresh picks its view from this mode.
    inventoryMode = InventoryMode::SellerShopIsOpen;
    Inventories.clear();
    for (hw::SceneObject* container : {Container_Decoration.Get(), Container_Poster.Get()}) {
        if (!container) continue;
        for (hw::Transform* child : container->transform()->children()) hw::Destroy(child->gameObject());
    }
    for (auto& ref : Equipments) {
        PhysicalEquipmentDetails* details = ref.Get();
        if (!details) continue;
        hw::SceneObject* parent =
            details->equipmentType == EquipmentType::Poster ? Container_Poster.Get() : Container_Decoration.Get();
        if (!parent) {
            hw::Debug::LogError("InventoryManager: no container for '" + details->Name + "'");
            continue;
        }
        hw::SceneObject* copy = hw::Instantiate(EquipmentUITemplate, parent->transform());
        EquipmentScript* slot = copy ? copy->GetComponent<EquipmentScript>() : nullptr;
        if (!slot) {
            hw::Debug::LogError("InventoryManager: the slot template has no EquipmentScript");
            continue;
        }
        // The detail has to be in place first, since Refresh does nothing without one.
        slot->EquipmentDetail = details;
        slot->Refresh();
        Inventories.emplace_back(slot);
    }
}

void InventoryManager::LoadMyInventory() {
    // The mode is set before slots are switched on, so a slot whose OnEnable runs Refresh already
    // draws the inventory view.
    inventoryMode = InventoryMode::PlayerInventoryIsOpen;
    for (auto& ref : Inventories) {
        EquipmentScript* slot = ref.Get();
        if (!slot || !slot->EquipmentDetail) continue;
        slot->CurrentInStorage = hw::PlayerPrefs::GetInt(keys::Storage(slot->EquipmentDetail->Name), 0);
        if (slot->CurrentInStorage <= 0) {
            slot->gameObject()->SetActive(false);
        } else {
            slot->gameObject()->SetActive(true);
            slot->FillInventoryView();
        }
        slot->ShowIcon();
    }
}

// Checks experience, then room in the stock, then money; the first check that fails ends the
// purchase with a warning and no change to money or stock. With 500 money and a price of 200,
// Spend is asked for 200 and the stored count rises by one.
void InventoryManager::Buy(EquipmentScript* equipment) {
    if (!equipment || !equipment->EquipmentDetail) return;
    PhysicalEquipmentDetails* details = equipment->EquipmentDetail.Get();
    if (GameCanvas* canvas = GameCanvas::Instance.Get()) canvas->Hide_Warning();
    AdvancedGameManager* game = AdvancedGameManager::Instance.Get();
    if (!game) {
        hw::Debug::LogError("InventoryManager: no AdvancedGameManager to buy with");
        return;
    }
    // This comes before the checks because they read playerValues.
    game->UpdatePlayerValues();
    if (game->playerValues.Experience < details->RequiredExperience) {
        Warn("Insufficent Experience!", false);
        return;
    }
    // A stock at the top of the int range (a damaged save) takes no more, and costs nothing.
    if (equipment->CurrentInStorage == INT_MAX) {
        Warn(kNoRoom, false);
        return;
    }
    // The price may use up the money exactly: 200 buys a piece costing 200.
    if (game->playerValues.Money >= details->Price) {
        hw::PlayerPrefs::Batch purchase;  // the money and the piece bought, saved together
        game->Spend(details->Price);
        equipment->CurrentInStorage = game::SaturatingAdd(equipment->CurrentInStorage, 1);
        hw::PlayerPrefs::SetInt(keys::Storage(details->Name), equipment->CurrentInStorage);
        hw::PlayerPrefs::Save();
        Warn("Added to Inventory!", true);
    } else {
        Warn("Insufficent Money!", false);
    }
}

// Searches by kind name. CatalogueFault refuses duplicate names, so the first match is the only
// one. A null result means the kind has no slot, and callers have to check for it.
EquipmentScript* InventoryManager::SlotOf(const std::string& name) const {
    for (auto& ref : Inventories)
        if (EquipmentScript* slot = ref.Get())
            if (slot->EquipmentDetail && slot->EquipmentDetail->Name == name) return slot;
    return nullptr;
}

// Puts one piece of this kind back in storage. It touches neither a placed record nor an object in
// the scene; those are separate steps for the caller.
void InventoryManager::Recover(std::string name) {
    EquipmentScript* slot = SlotOf(name);
    if (!slot) {
        hw::Debug::LogError("InventoryManager: no slot for equipment '" + name + "'");
        return;
    }
    slot->CurrentInStorage = game::SaturatingAdd(slot->CurrentInStorage, 1);
    hw::PlayerPrefs::SetInt(keys::Storage(name), slot->CurrentInStorage);
    hw::PlayerPrefs::Save();
    Warn("Added to Inventory!", true);
}

// Starts the placing of a new piece: a copy of original becomes the hologram, and equipment is the
// slot it will be taken from on confirmation. The stock is not lowered yet, so cancelling only has
// to destroy the copy.
void InventoryManager::BeginLocating(hw::SceneObject* original, EquipmentScript* equipment) {
    if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) hands->Switch_Hand(Hand_Type::Build);
    hw::SceneObject* copy = gameObject()->world()->Instantiate(*original);
    if (!copy) return;
    copy->SetActive(true);
    copy->SetLayer(hw::LayerMask::NameToLayer("Hologram"));
    CreatedObject = copy;
    currentPlacingScript = copy->GetComponent<ObjectPlacing>();
    currentEquipment = equipment;
    // Tells CancelLocating to destroy the hologram, and ConfirmLocating to take it from storage,
    // instead of treating it as a piece that already stood in the house.
    moving_ = false;
    posterRoll_ = 0;
    if (GameCanvas* canvas = GameCanvas::Instance.Get()) canvas->Hide_Panel_SellerShop();
    // Update acts only in this mode, so it is set after the placing state it reads is filled in.
    SetMode(Mode::InInventoryLocating);
    ShowPlaceButton(true);
}

// Refuses before a hologram exists, either because none is in storage or because no record number
// is left to save the piece under.
void InventoryManager::Use(EquipmentScript* equipment) {
    if (!equipment || equipment->CurrentInStorage <= 0 || !RoomFor(equipment)) return;
    PhysicalEquipmentDetails* details = equipment->EquipmentDetail.Get();
    if (!details) return;
    BeginLocating(details->gameObject(), equipment);
}

// Places the given object instead of the one that belongs to the slot's kind, after hiding the box
// in hand and the buttons that go with it. From BeginLocating on, it runs the same way as Use.
void InventoryManager::MyUse(hw::SceneObject* ObjectToPlace, EquipmentScript* equipment) {
    if (!ObjectToPlace || !equipment || !RoomFor(equipment)) return;
    if (GameMechanics* mechanics = GameMechanics::instance.Get()) {
        if (hw::SceneObject* o = mechanics->OpenBoxBtn.Get()) o->SetActive(false);
        if (hw::SceneObject* o = mechanics->BoxInHand.Get()) o->SetActive(false);
    }
    if (GameManager* gm = GameManager::Instance.Get())
        if (hw::SceneObject* o = gm->InteractionButton.Get()) o->SetActive(false);
    BeginLocating(ObjectToPlace, equipment);
}

// Lifts a piece that already stands in the house and turns that very object into the hologram,
// with no copy made. Its record and the stock stay untouched until ConfirmLocating, so a cancelled
// move has nothing to restore in the save.
void InventoryManager::MoveGrabbedItem(PhysicalEquipmentDetails* myequipmentDetails) {
    // Starting a move during another placing would overwrite CreatedObject and moveFrom_, and the
    // first piece could no longer be put back.
    if (!myequipmentDetails || Locating()) return;
    hw::SceneObject* piece = myequipmentDetails->gameObject();
    EquipmentScript* slot = SlotOf(myequipmentDetails->Name);
    if (!slot) {
        hw::Debug::LogError("InventoryManager: no slot for equipment '" + myequipmentDetails->Name + "'");
        return;
    }
    hw::Collider* collider = piece->GetComponent<hw::Collider>();
    // Checked before the piece is changed in any way, so a refusal leaves it standing as it was.
    if (!collider) {
        hw::Debug::LogError("InventoryManager: the piece to move has no collider");
        return;
    }
    // Remembered so a cancelled move puts the piece back as it was.
    moveFrom_ = {piece->transform()->position(), piece->transform()->rotation(), piece->layer()};
    moving_ = true;
    posterRoll_ = 0;
    CreatedObject = piece;
    currentEquipment = slot;
    // Settle takes these two parts off again, finding the collider and the body through the fields
    // filled in below.
    ObjectPlacing* placing = piece->AddComponent<ObjectPlacing>();
    hw::Rigidbody* body = piece->AddComponent<hw::Rigidbody>();
    body->SetUseGravity(false);
    // Update sets the position directly, so gravity and forces must not move the piece as well.
    body->SetIsKinematic(true);
    placing->Collider_HasTrigger_Placing = collider;
    placing->Rigidbody_Placing = body;
    // As a trigger the collider reports overlaps without blocking anything, until Settle makes it
    // solid again.
    collider->SetIsTrigger(true);
    piece->SetLayer(hw::LayerMask::NameToLayer("Hologram"));
    currentPlacingScript = placing;
    if (GameCanvas* canvas = GameCanvas::Instance.Get()) canvas->Hide_Panel_SellerShop();
    SetMode(Mode::InInventoryLocating);
    ShowPlaceButton(true);
}

// Ends placing without saving. A moved piece gets back its remembered position, rotation and
// layer, while a new copy is destroyed, its stock never having been lowered.
void InventoryManager::CancelLocating() {
    SetMode(Mode::Free);
    if (hw::SceneObject* hologram = CreatedObject.Get()) {
        if (moving_) {
            hologram->transform()->SetPositionAndRotation(moveFrom_.position, moveFrom_.rotation);
            hologram->SetLayer(moveFrom_.layer);
            hologram->SetActive(true);
            // Takes off the parts that MoveGrabbedItem added; otherwise the piece would remain a
            // trigger that blocks nothing.
            Settle(hologram);
        } else {
            hw::Destroy(hologram);
        }
    }
    moving_ = false;
    if (hw::SceneObject* panel = Panel_LocatingInfo.Get()) panel->SetActive(false);
    ShowPlaceButton(false);
    // With no CreatedObject, a late call to ConfirmLocating returns at once.
    CreatedObject = nullptr;
}

void InventoryManager::ShowPlaceButton(bool shown) {
    if (GameMechanics* mechanics = GameMechanics::instance.Get())
        if (hw::SceneObject* button = mechanics->PlaceProductButton.Get()) button->SetActive(shown);
}

// The button's way to ConfirmLocating. It makes the same CanLocate test as the mouse click in
// Update, and tests the mode itself because it does not run behind Update's early return.
void InventoryManager::Click_PlaceProduct() {
    ObjectPlacing* placing = currentPlacingScript.Get();
    if (Locating() && placing && placing->CanLocate) ConfirmLocating();
}

// References with no object behind them are skipped, so CurrentEquipmentList need not be pruned
// when a piece goes.
void InventoryManager::WearPlacedEquipment() {
    for (const hw::Ref<hw::SceneObject>& ref : CurrentEquipmentList)
        if (hw::SceneObject* piece = ref.Get())
            if (auto* details = piece->GetComponent<PhysicalEquipmentDetails>()) details->UseTheEquipment();
}

// Steers the hologram while placing. A ray through the crosshair, shifted on screen by
// HologramOffset, finds the nearest surface; the piece is put there and turned with the scroll
// wheel, and a left click confirms once CanLocate holds.
void InventoryManager::Update() {
    if (!Locating()) return;
    hw::SceneObject* hologram = CreatedObject.Get();
    hw::Camera* camera = hw::Camera::main();
    GameCanvas* canvas = GameCanvas::Instance.Get();
    if (!hologram || !camera || !canvas || !canvas->Crosshair) return;
    PhysicalEquipmentDetails* details = hologram->GetComponent<PhysicalEquipmentDetails>();
    // A hologram without details is handled like a decoration.
    bool poster = details && details->equipmentType == EquipmentType::Poster;
    hw::Vector3 cross = canvas->Crosshair->transform()->position();
    hw::Ray ray = camera->ScreenPointToRay(hw::Vector3(cross.x, cross.y - HologramOffset, 0));
    // Surfaces more than 6 units along the ray are not found, which limits how far away a piece
    // can be placed.
    std::vector<hw::RaycastHit> hits = hw::Physics::RaycastAll(ray, 6, layermask);
    // The nearest surface the ray meets holds the hologram: hits come in no set order, and
    // one further along (the ground under a floor, the room behind a wall) would sink it.
    const hw::RaycastHit* nearest = nullptr;
    for (const hw::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        hw::SceneObject* hitObject = hit.collider->gameObject();
        // Without the hologram test, the ray could stop on the piece being placed and draw it
        // towards the camera frame by frame.
        if (hitObject->CompareTag("Shop") || hitObject == hologram) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (nearest) {
        const hw::RaycastHit& hit = *nearest;
        hw::SceneObject* hitObject = hit.collider->gameObject();
        hw::Transform* t = hologram->transform();
        float scroll = hw::Input::GetAxis("Mouse ScrollWheel");
        if (poster) {
            t->SetPosition(hit.point);
            hologram->SetActive(true);
            // The roll is kept apart because the rotation is rebuilt from the surface normal each
            // time. A scroll of 0.1 adds 9 degrees, and fmod wraps the sum, so 355 plus 9 becomes
            // 4.
            posterRoll_ = std::fmod(posterRoll_ + scroll * 90, 360.0f);
            // The order matters: multiplied on the right, the roll turns the poster about its own
            // forward axis, so it spins flat against the surface. Swapped, it would turn about the
            // world's Z axis.
            t->SetRotation(FacingInto(hit.normal) * hw::Quaternion::Euler(0, 0, posterRoll_));
            // Renewed whenever a surface is found, so the flag follows what the ray meets now
            // rather than where placing began.
            if (ObjectPlacing* placing = currentPlacingScript.Get())
                placing->aimedAtWall = hitObject->CompareTag("Wall");
        } else {
            // The height comes from the origin of the object that was hit, not from the hit point,
            // so the decoration keeps one level wherever on that object the ray lands.
            t->SetPosition(hw::Vector3(hit.point.x, hitObject->transform()->position().y, hit.point.z));
            hologram->SetActive(true);
            // This adds to the current rotation, so turns build up without a stored angle; a
            // scroll of 0.1 gives 1 degree.
            t->Rotate(hw::Vector3(0, scroll * 10, 0));
        }
    }
    // With no surface in reach, or the shop alone, the hologram is hidden; the next usable hit
    // shows it again.
    if (hits.empty() || (hits.size() == 1 && hits[0].collider && hits[0].collider->gameObject()->CompareTag("Shop")))
        hologram->SetActive(false);
    ObjectPlacing* placing = currentPlacingScript.Get();
    if (hw::Input::GetMouseButtonDown(0) && placing && placing->CanLocate) ConfirmLocating();
}

// Turns the hologram into a fixed piece and saves it. A new piece gets a record and leaves
// storage, while a moved one exchanges its old record for a new one and leaves the stock
// unchanged.
void InventoryManager::ConfirmLocating() {
    hw::SceneObject* piece = CreatedObject.Get();
    if (!piece) return;
    // A move frees its own record first; a new piece needs a free one.
    if (!moving_ && !RoomFor(currentEquipment.Get())) {
        CancelLocating();
        return;
    }
    if (GameMechanics* mechanics = GameMechanics::instance.Get()) {
        if (hw::SceneObject* o = mechanics->PlaceProductButton.Get()) o->SetActive(false);
        if (hw::SceneObject* o = mechanics->GrabBtn.Get()) o->SetActive(false);
    }
    SetMode(Mode::Free);
    // SavetoSystem stores the local scale, which depends on the parent, so the piece gets its
    // final parent first. LoadBuiltObjects uses the same parent.
    if (hw::SceneObject* parent = shop.Get()) piece->transform()->SetParent(parent->transform());
    piece->SetLayer(hw::LayerMask::NameToLayer("Default"));
    if (buildParticle) hw::Instantiate(buildParticle, piece->transform()->position(), hw::Quaternion::identity());
    Settle(piece);
    if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) {
        hands->AnimateHand(InteractionType::None);
        StartRoutine(hands->Switch_Hand_InTime(Hand_Type::Free, 1.5f));
    }
    EquipmentScript* equipment = currentEquipment.Get();
    PhysicalEquipmentDetails* details = piece->GetComponent<PhysicalEquipmentDetails>();
    if (moving_) {
        // A move replaces the piece's record: same piece, same storage count, health kept.
        if (equipment && details && equipment->EquipmentDetail) {
            const std::string& name = equipment->EquipmentDetail->Name;
            // Kept here because SavetoSystem overwrites equipmentIndex with the new number.
            int old = details->equipmentIndex;
            std::string oldHealth = keys::Placed(name, old, keys::Health);
            // Asked before the old record goes: the new record may take the same number, and
            // SavetoSystem deletes any health stored under the number it takes.
            bool hadHealth = hw::PlayerPrefs::HasKey(oldHealth);
            DeleteRecord(name, old);
            SavetoSystem(piece, equipment);
            if (hadHealth) {
                // The health goes under the new number. A piece moved from record 3 while the
                // count is 7 becomes record 8.
                hw::PlayerPrefs::SetInt(keys::Placed(name, details->equipmentIndex, keys::Health), details->Health);
                hw::PlayerPrefs::Save();
            }
        }
    } else {
        // The record and the piece out of storage in one save: never a piece twice, or none.
        hw::PlayerPrefs::Batch placement;
        SavetoSystem(piece, equipment);
        if (equipment) equipment->DecreaseItFromInventory();
        // A moved piece skips this step, as it was listed when it was first placed or loaded.
        CurrentEquipmentList.emplace_back(piece);
        if (details)
            if (TaskManager* tasks = TaskManager::Instance.Get()) tasks->CheckTask(EquipmentTypeName(details->equipmentType));
    }
    // Cleared only here, after the branch above has used it to choose between a move and a new
    // piece.
    moving_ = false;
    CreatedObject = nullptr;
}

// Writes the transform of newOne under the next record number of the slot's kind, and notes that
// number on the piece so that a later move can find its record.
void InventoryManager::SavetoSystem(hw::SceneObject* newOne, EquipmentScript* equipment) {
    if (!newOne || !equipment || !equipment->EquipmentDetail) {
        hw::Debug::LogError("InventoryManager: SavetoSystem needs a piece and a slot");
        return;
    }
    const std::string name = equipment->EquipmentDetail->Name;
    const int n = NextRecord(name);
    if (n < 0) {
        hw::Debug::LogWarning("InventoryManager: no record is free for another '" + name + "'");
        return;
    }
    // The count may only grow. When a gap such as 42 is reused at the limit, lowering the count
    // from 10000 to 42 would make the loader stop there and miss the later records.
    if (n > hw::PlayerPrefs::GetInt(keys::PlacedCount(name), keys::PlacedCountDefault))
        hw::PlayerPrefs::SetInt(keys::PlacedCount(name), n);
    // A record number used before may still hold the health of the piece it was.
    hw::PlayerPrefs::DeleteKey(keys::Placed(name, n, keys::Health));
    hw::Transform* t = newOne->transform();
    hw::Vector3 p = t->position(), r = t->eulerAngles(), s = t->localScale();
    const float values[] = {p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z};
    // The order of values has to match PlacedSuffixes, since LoadBuiltObjects reads by the same
    // index: 0 to 2 position, 3 to 5 angles, 6 to 8 scale.
    for (int i = 0; i < 9; ++i) hw::PlayerPrefs::SetFloat(keys::Placed(name, n, keys::PlacedSuffixes[i]), values[i]);
    if (PhysicalEquipmentDetails* details = newOne->GetComponent<PhysicalEquipmentDetails>())
        details->equipmentIndex = n;
    hw::PlayerPrefs::Save();
}

// Finds the record by where the piece stands, not by equipmentIndex, so it has to run while the
// piece is still at its saved position. Records of this kind at that spot are deleted, and the
// stock is left alone.
void InventoryManager::RemovefromSystem(hw::Transform* oldOne, std::string name) {
    if (!oldOne) return;
    if (!SlotOf(name)) {
        hw::Debug::LogError("InventoryManager: no slot for equipment '" + name + "'");
        return;
    }
    int c = PlacedRecordsToRead(name);
    hw::Vector3 at = oldOne->position();
    for (int n = 0; n <= c; ++n) {
        if (!Live(name, n)) continue;
        // The comparison is exact, so a piece shifted even slightly since it was saved matches no
        // record.
        if (hw::PlayerPrefs::GetFloat(keys::Placed(name, n, keys::PosX)) == at.x &&
            hw::PlayerPrefs::GetFloat(keys::Placed(name, n, keys::PosY)) == at.y &&
            hw::PlayerPrefs::GetFloat(keys::Placed(name, n, keys::PosZ)) == at.z)
            DeleteRecord(name, n);
    }
}

// Rebuilds each live record as a piece in the scene, copied from its slot's detail object. A
// position that cannot be used sends the piece back to storage, while angles and scale are read
// within limits and do not stop it from being placed. A second call would add the same pieces
// again, so it must run once per scene.
void InventoryManager::LoadBuiltObjects() {
    for (auto& ref : Inventories) {
        EquipmentScript* slot = ref.Get();
        if (!slot || !slot->EquipmentDetail) continue;
        PhysicalEquipmentDetails* kind = slot->EquipmentDetail.Get();
        const std::string name = kind->Name;
        const hw::Vector3 kindScale = kind->transform()->localScale();
        int c = PlacedRecordsToRead(name);
        for (int n = 0; n <= c; ++n) {
            if (!Live(name, n)) continue;
            auto key = [&](int i) { return keys::Placed(name, n, keys::PlacedSuffixes[i]); };
            float v[9];
            bool placeable = true;
            for (int i = 0; i < 3; ++i) {
                v[i] = hw::PlayerPrefs::GetFloat(key(i));
                // One bad axis is enough: the flag stays false for the remaining axes, and an
                // infinite value fails too.
                placeable = placeable && std::fabs(v[i]) <= keys::PlacedReach;  // false for NaN
            }
            if (!placeable) {
                // No place to stand it: the piece is not lost, it goes back to storage.
                hw::Debug::LogWarning("InventoryManager: placed '" + name + "' " + std::to_string(n) +
                                      " was saved at no place; it is back in the inventory");
                // The record has to go, or the next load would credit the same piece to storage
                // again.
                DeleteRecord(name, n);
                // The stock is read afresh from the save, so several returned pieces add up: with
                // 1 stored and two unusable records, the count ends at 3.
                slot->CurrentInStorage = game::SaturatingAdd(
                    hw::PlayerPrefs::GetInt(keys::Storage(name), 0), 1);
                hw::PlayerPrefs::SetInt(keys::Storage(name), slot->CurrentInStorage);
                hw::PlayerPrefs::Save();
                continue;
            }
            for (int i = 3; i < 6; ++i) v[i] = hw::PlayerPrefs::GetFloat(key(i), 0, -keys::PlacedAngleMax, keys::PlacedAngleMax);
            const float scaleDefault[3] = {kindScale.x, kindScale.y, kindScale.z};
            for (int i = 6; i < 9; ++i) {
                // The kind's own scale is the default, so a record without scale keys appears at
                // its normal size.
                v[i] = hw::PlayerPrefs::GetFloat(key(i), scaleDefault[i - 6], 0, keys::PlacedScaleMax);
                // Written as "not greater than 0" so that NaN, which fails every comparison, would
                // also fall back to the kind's scale.
                if (!(v[i] > 0)) v[i] = scaleDefault[i - 6];  // a piece of no size cannot be seen or taken back
            }
            hw::SceneObject* copy = gameObject()->world()->Instantiate(*kind->gameObject(), hw::Vector3(v[0], v[1], v[2]),
                                                         hw::Quaternion::Euler(v[3], v[4], v[5]),
                                                         shop ? shop->transform() : nullptr);
            if (!copy) continue;
            copy->SetActive(true);
            copy->SetLayer(hw::LayerMask::NameToLayer("Default"));
            // The copied object may carry the parts that a hologram needs; a rebuilt piece is
            // already placed, so they come off at once.
            Settle(copy);
            // Applied as a local scale under the shop parent, matching how SavetoSystem read it.
            copy->transform()->SetLocalScale(hw::Vector3(v[6], v[7], v[8]));
            if (PhysicalEquipmentDetails* details = copy->GetComponent<PhysicalEquipmentDetails>()) {
                // A later move deletes the record named by this index, so it must be the number
                // the piece was read from.
                details->equipmentIndex = n;
                details->LoadProfile();
            }
            CurrentEquipmentList.emplace_back(copy);
        }
    }
}

/*
 * Turns trigger contacts into a yes or no for placing a hologram, and shows the answer as a green
 * or red tint. The trigger callbacks only maintain `list` and `isTriggeringCorrect`; Update reads
 * both on a 0.2 s beat and writes CanLocate. Posters and other pieces use these fields
 * differently: for a poster `list` holds the walls it touches, for anything else the obstacles in
 * its way. MakeRed is the outside override, and OnDestroy takes the tint off again.
 */
#include "game/inventory/ObjectPlacing.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include "game/inventory/PhysicalEquipmentDetails.h"

void ObjectPlacing::Bind(hw::TypeBuilder<ObjectPlacing>& b) {
    b.Field("CanLocate", &ObjectPlacing::CanLocate);
    b.Field("list", &ObjectPlacing::list);
    b.Field("isTriggeringCorrect", &ObjectPlacing::isTriggeringCorrect);
    b.Field("meshRenderers", &ObjectPlacing::meshRenderers);
    b.Field("spriteRenderer", &ObjectPlacing::spriteRenderer);
    // The collider and the rigidbody are the two fields marked Required; `fetched_` is not bound
    // at all.
    b.Field("Collider_HasTrigger_Placing", &ObjectPlacing::Collider_HasTrigger_Placing).Required();
    b.Field("Rigidbody_Placing", &ObjectPlacing::Rigidbody_Placing).Required();
    b.Field("lastTimeRed", &ObjectPlacing::lastTimeRed);
    b.Field("LastTime", &ObjectPlacing::LastTime);
    b.Method("MakeRed", &ObjectPlacing::MakeRed);
}

namespace {

const hw::Color kGreen{0, 1, 0, 1};
const hw::Color kRed{1, 0, 0, 1};

}  // namespace

// A piece without PhysicalEquipmentDetails counts as not a poster and follows the floor-piece
// rules.
bool ObjectPlacing::IsPoster() const {
    const PhysicalEquipmentDetails* details = gameObject()->GetComponent<PhysicalEquipmentDetails>();
    return details && details->equipmentType == EquipmentType::Poster;
}

void ObjectPlacing::TintMaterials(hw::Color color) {
    for (auto& ref : meshRenderers) {
        hw::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        for (auto& material : renderer->materials())
            if (material) material->SetColor("_EmissionColor", color);
    }
}

// Runs its search once, even if nothing was found, so renderers added later are not tinted.
void ObjectPlacing::FetchRenderers() {
    if (fetched_) return;
    fetched_ = true;
    meshRenderers.clear();
    for (hw::MeshRenderer* r : gameObject()->GetComponentsInChildren<hw::MeshRenderer>(true))
        meshRenderers.emplace_back(r);
    spriteRenderer = gameObject()->GetComponentInChildren<hw::SpriteRenderer>(true);
}

// CanLocate drops at once on every call, while repainting is held to once per 0.25 s. Update may
// set CanLocate true again on its next beat, so a lasting refusal needs repeated calls.
void ObjectPlacing::MakeRed() {
    CanLocate = false;
    if (hw::Time::time() > lastTimeRed + 0.25f) {
        lastTimeRed = hw::Time::time();
        // MakeRed may be called before Start, when the renderer list is still empty.
        FetchRenderers();
        TintMaterials(kRed);
    }
}

void ObjectPlacing::Start() { FetchRenderers(); }

void ObjectPlacing::Update() {
    if (!(hw::Time::time() > LastTime + 0.2f)) return;
    LastTime = hw::Time::time();
    // Start from the contact flag; the obstacle check below can only take permission away.
    CanLocate = isTriggeringCorrect;
    if (IsPoster()) {
        if (!list.empty()) {
            // The oldest wall still touched sets the rotation, so at a corner the poster keeps to
            // the first wall until it leaves it.
            if (hw::SceneObject* wall = list.front().Get())
                transform()->SetRotation(wall->transform()->rotation());
        }
        if (hw::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = CanLocate ? kGreen : kRed;
    } else {
        // One obstacle is enough to refuse, even while inside the Shop trigger.
        if (!list.empty()) CanLocate = false;
        TintMaterials(CanLocate ? kGreen : kRed);
    }
}

void ObjectPlacing::OnTriggerEnter(hw::Collider* other) {
    if (!other || IsPoster()) return;
    hw::SceneObject* object = other->gameObject();
    if (object->CompareTag("Shop")) {
        isTriggeringCorrect = true;
    } else if (!object->CompareTag("Player")) {
        // Duplicates are kept on purpose of counting: an object with two colliders enters twice,
        // and after one exit its second entry still blocks placing.
        list.emplace_back(object);
    }
}

void ObjectPlacing::OnTriggerStay(hw::Collider* other) {
    if (!other || !IsPoster()) return;
    hw::SceneObject* object = other->gameObject();
    if (!object->CompareTag("Wall")) return;
    // Set on every stay, so after leaving one of two walls, which clears the flag, the remaining
    // wall restores it.
    isTriggeringCorrect = true;
    for (auto& ref : list)
        if (ref.Get() == object) return;
    list.emplace_back(object);
}

void ObjectPlacing::OnTriggerExit(hw::Collider* other) {
    if (!other) return;
    hw::SceneObject* object = other->gameObject();
    if (IsPoster()) {
        if (!object->CompareTag("Wall")) return;
        isTriggeringCorrect = false;
        RemoveOne(object);
    } else if (object->CompareTag("Shop")) {
        isTriggeringCorrect = false;
    } else {
        RemoveOne(object);
    }
}

// Erases the first match only, pairing one exit with one enter. An object that was never listed,
// such as the Player, changes nothing.
void ObjectPlacing::RemoveOne(hw::SceneObject* object) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Get() == object) {
            list.erase(it);
            return;
        }
    }
}

// Forgets all contacts, so enabling again starts from a refusal until new contacts arrive.
// CanLocate itself keeps its value until the next Update beat.
void ObjectPlacing::OnDisable() {
    list.clear();
    isTriggeringCorrect = false;
}

void ObjectPlacing::OnDestroy() {
    if (IsPoster()) {
        if (hw::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = hw::Color{1, 1, 1, 1};
    } else {
        for (auto& ref : meshRenderers) {
            hw::MeshRenderer* renderer = ref.Get();
            if (!renderer) continue;
            for (auto& material : renderer->materials())
                if (material) material->DisableKeyword("_EMISSION");
        }
    }
    list.clear();
}

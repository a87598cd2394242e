#include "game/inventory/ObjectPlacing.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

#include "game/inventory/PhysicalEquipmentDetails.h"

void ObjectPlacing::Bind(hw::TypeBuilder<ObjectPlacing>& b) {
    b.Field("CanLocate", &ObjectPlacing::CanLocate);
    b.Field("list", &ObjectPlacing::list);
    b.Field("isTriggeringCorrect", &ObjectPlacing::isTriggeringCorrect);
    b.Field("meshRenderers", &ObjectPlacing::meshRenderers);
    b.Field("spriteRenderer", &ObjectPlacing::spriteRenderer);
    b.Field("aimedAtWall", &ObjectPlacing::aimedAtWall);
    b.Field("Collider_HasTrigger_Placing", &ObjectPlacing::Collider_HasTrigger_Placing).Required();
    b.Field("Rigidbody_Placing", &ObjectPlacing::Rigidbody_Placing).Required();
    b.Field("lastTimeRed", &ObjectPlacing::lastTimeRed);
    b.Field("LastTime", &ObjectPlacing::LastTime);
    b.Method("MakeRed", &ObjectPlacing::MakeRed);
}

namespace {

// A glow over the piece's own lit colours, brightest round its outline, so the player
// still sees what they are placing; green where it may go, red where it may not.
const hw::Color kGreen{0.2f, 1, 0.35f, 1};
const hw::Color kRed{1, 0.15f, 0.1f, 1};
// A sprite has no outline to glow: a light wash keeps its picture readable.
const hw::Color kSpriteGreen{0.7f, 1, 0.7f, 1};
const hw::Color kSpriteRed{1, 0.6f, 0.6f, 1};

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
            if (material) material->SetColor("_RimColor", color);
    }
}

void ObjectPlacing::Tint(bool green) {
    TintMaterials(green ? kGreen : kRed);
    if (hw::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = green ? kSpriteGreen : kSpriteRed;
}

void ObjectPlacing::FetchRenderers() {
    if (fetched_) return;
    fetched_ = true;
    meshRenderers.clear();
    looks_.clear();
    for (hw::MeshRenderer* r : gameObject()->GetComponentsInChildren<hw::MeshRenderer>(true)) {
        meshRenderers.emplace_back(r);
        Look look{r, r->sharedMaterials(), false};
        for (std::size_t i = 0; i < look.materials.size(); ++i) look.own = look.own || r->HasOwnMaterial(i);
        looks_.push_back(std::move(look));
    }
    spriteRenderer = gameObject()->GetComponentInChildren<hw::SpriteRenderer>(true);
}

void ObjectPlacing::MakeRed() {
    CanLocate = false;
    if (hw::Time::time() > lastTimeRed + 0.25f) {
        lastTimeRed = hw::Time::time();
        FetchRenderers();
        Tint(false);
    }
}

void ObjectPlacing::Start() { FetchRenderers(); }

void ObjectPlacing::Update() {
    if (!(hw::Time::time() > LastTime + 0.2f)) return;
    LastTime = hw::Time::time();
    CanLocate = isTriggeringCorrect;
    // A poster's facing comes from the wall face the placing ray meets (every wall is an
    // unrotated box, so a wall's own rotation says nothing about which way it faces).
    if (IsPoster()) {
        CanLocate = CanLocate && aimedAtWall;
    } else if (!list.empty()) {
        CanLocate = false;
    }
    FetchRenderers();
    Tint(CanLocate);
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
    if (hw::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = hw::Color{1, 1, 1, 1};
    // The tint lives in copies of the materials: handing the originals back removes it and
    // leaves any glow a material has of its own, as a piece rebuilt from its record shows.
    for (Look& look : looks_) {
        hw::MeshRenderer* renderer = look.renderer.Get();
        if (!renderer) continue;
        if (look.own)
            renderer->SetMaterials(std::move(look.materials));
        else
            renderer->SetSharedMaterials(std::move(look.materials));
    }
    looks_.clear();
    list.clear();
}
